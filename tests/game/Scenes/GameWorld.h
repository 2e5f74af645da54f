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
  bool Logged(std::string_view line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};
