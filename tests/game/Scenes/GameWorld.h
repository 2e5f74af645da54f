// A headless world with the engine systems the game needs, stepped by hand.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/Tween.h"

struct GameWorld {
  eng::World world;
  std::vector<std::string> log;

  GameWorld() {
    world.AddSystem(std::make_unique<eng::Input>());
    world.AddSystem(std::make_unique<eng::PhysicsSystem>());
    eng::EnsureTweens(world);
    eng::Log::KeepOn(false);
    eng::Log::SetEnabled(true);
    eng::Log::SetSink([this](eng::Log::Level, std::string_view l) { log.emplace_back(l); });
  }
  ~GameWorld() { eng::Log::SetSink({}); }

  void Frames(int n, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  // One finger (id 0) down, moved or lifted at a screen point, then one frame of 1/60 s.
  void FingerDown(eng::Vec2 p) {
    world.GetSystem<eng::Input>()->FingerDown(0, p);
    world.Step(1.f / 60);
  }
  void FingerMove(eng::Vec2 p) {
    world.GetSystem<eng::Input>()->FingerMove(0, p);
    world.Step(1.f / 60);
  }
  void FingerUp(eng::Vec2 p) {
    eng::Input* input = world.GetSystem<eng::Input>();
    input->FingerMove(0, p);
    input->FingerUp(0, p);
    world.Step(1.f / 60);
  }
  bool Logged(std::string_view line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};
