// A road scene as its builder lays it out, in a headless world with sound on a headless mixer
// and the game's scenes registered; the content loaded, saves in a temp folder.
#pragma once

#include "../CarModel/CarModelWorld.h"
#include "Scenes/GameScenes.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Scripts/Road/RoadSceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

struct RoadSceneWorld : ::testing::Test {
  const GameContent& content = LoadedContent();
  std::filesystem::path dir = UniqueTempPath("roadscene");
  GameWorld g;
  eng::AudioSystem& audio = eng::AudioSystem::Create(g.world, /*headless=*/true);

  void SetUp() override {
    std::filesystem::remove_all(dir);
    eng::AppData::SetFolder(dir);
    g.world.AddSystem(std::make_unique<eng::EventSystem>());
    Builders::RegisterGameScenes(g.world);
  }
  void TearDown() override {
    Road::Respawn::RespawnPointsHolder::isRespawn = false;
    std::filesystem::remove_all(dir);
  }
  // The road `levelScene` with slot `slot`'s car, after its first frame.
  Scenes::RoadSceneManager* Load(const std::string& levelScene, int slot = 0) {
    CarSelect::CarSelectSceneManager::currentLevel = slot;
    EXPECT_TRUE(g.world.LoadSceneNow(levelScene));
    g.Frames(1);
    return g.world.FindObjectOfType<Scenes::RoadSceneManager>();
  }
  void Seconds(float s) { g.Frames(int(s * 60 + 0.5f)); }
};
