/*
 * Loads the start scene and checks that its first frame applies the settings and already has the
 * loader busy. Three frames later car selection is current, and Escape then asks the world to
 * quit.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "Utils/Managers/LevelManager.h"

TEST(StartUp, FirstFrameAppliesSettingsSwitchesLogOffAndOpensCarSelection) {
  GameWorld g;
  Builders::RegisterGameScenes(g.world);
  g.world.LoadSceneNow(SceneNames::kStart);
  g.Frames(1);
  EXPECT_EQ(g.world.targetFrameRate, 60);
  EXPECT_EQ(g.world.vSyncCount, 0);
  EXPECT_TRUE(eng::Input::backButtonLeavesApp());
  EXPECT_FALSE(eng::Log::Enabled());
  EXPECT_TRUE(LevelManager::Instance->IsLoad);
  // These frames cover the loader's short wait and the load itself.
  g.Frames(3);
  EXPECT_EQ(LevelManager::Instance->currentSceneName, SceneNames::kSelectCar);
  EXPECT_FALSE(g.Logged("OnSceneLoaded: SelectCarScene")) << "the log is off by then";

  g.world.GetSystem<eng::Input>()->KeyDown(eng::Key::Escape);
  g.Frames(1);
  EXPECT_TRUE(g.world.quitRequested);
}
