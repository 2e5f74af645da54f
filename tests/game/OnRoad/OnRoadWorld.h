// A headless world with the game's content, sound (a headless device), the ads dispatch and
// a sound manager, for the road's HUD, collectables, obstacles and adverts.
#pragma once

#include "../CarModel/CarModelWorld.h"
#include "Utils/Ads/AdsController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/Ads.h"

struct OnRoadWorld : CarModelWorld {
  eng::AudioSystem* audio = nullptr;

  void SetUp() override {
    audio = &eng::AudioSystem::Create(g.world, /*headless=*/true);
    g.world.AddSystem(std::make_unique<eng::ads::AdsDispatch>());
    SingletonClass<Utils::Ads::AdsController>::ResetForNewRun();
    CarModelWorld::SetUp();
  }
  void TearDown() override {
    eng::ads::UseProvider(nullptr);
    SingletonClass<Utils::Ads::AdsController>::ResetForNewRun();
    CarModelWorld::TearDown();
  }
  void Seconds(float s) { g.Frames(int(s * 60 + 0.5f)); }
  int Count(std::string_view prefix) const {
    int n = 0;
    for (const auto& l : g.log) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};
