/*
 * Walks the level loader through whole scene changes and checks the order of its events, the state
 * of the loading canvas and which scene is alive. The fixture registers scenes A and B, starts in
 * A and has the loader's static events write into a journal. Each test then calls GoToScene or
 * ReloadCurrentScene, runs frames and compares the journal. The loader and its canvas are reached
 * through LevelManager::Instance, so a scene that places the services must be loaded first.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "Scenes/Services.h"
#include "Utils/Managers/LevelManager.h"

namespace {

// Two scenes, each carrying its own copy of the services, and a journal of what happened.
struct SceneFlow : ::testing::Test {
  GameWorld g;
  std::vector<std::string> journal;

  void SetUp() override {
    // The lambda copies the pointer, not the loop variable. The names are string literals, so they
    // stay valid when a scene is built long after the loop.
    for (const char* name : {"A", "B"})
      g.world.RegisterScene(name, [name](eng::World& w) {
        Builders::PlaceServices(w);
        w.CreateObject(std::string("scene ") + name);
      });
    LevelManager::OnStartLoadEvent.Add(this, [this] { journal.push_back("start"); });
    // The canvas is read inside the handler, so the journal records whether it was already hidden
    // at the moment the end event fired, not some frames later.
    LevelManager::OnEndLoadEvent.Add(this, [this] {
      journal.push_back("end " + LevelManager::Instance->currentSceneName.value_or("?") +
                        (Canvas()->object().activeSelf() ? " canvas shown" : " canvas hidden"));
    });
    g.world.LoadSceneNow("A");
    g.Frames(1);
    // The listeners were added before scene A was loaded, so anything that load recorded is
    // dropped here and the tests start from an empty journal.
    journal.clear();
  }
  void TearDown() override {
    // The events are static and outlive the fixture, while the handlers write to its journal. Left
    // in place, they would run on a destroyed object in the next test.
    LevelManager::OnStartLoadEvent.Remove(this);
    LevelManager::OnEndLoadEvent.Remove(this);
  }
  LoadingCanvas* Canvas() { return LevelManager::Instance->_loaderCanvas.get(); }
};

}  // namespace

TEST_F(SceneFlow, GoToSceneShowsCanvasAtOnceAndLoadsAfterTenMilliseconds) {
  EXPECT_FALSE(Canvas()->object().activeSelf()) << "hidden until the first request";
  LevelManager::GoToScene("B", false, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(Canvas()->object().activeSelf());
  EXPECT_TRUE(LevelManager::Instance->IsLoad);

  // One 5 ms frame is half of the 10 ms wait. The three after it bring the total to 20 ms, which
  // leaves room for the load itself to finish.
  g.Frames(1, 0.005f);
  EXPECT_NE(g.world.FindObject("scene A"), nullptr) << "the old scene runs 10 ms more";
  g.Frames(3, 0.005f);
  EXPECT_EQ(g.world.FindObject("scene A"), nullptr);
  EXPECT_NE(g.world.FindObject("scene B"), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "end B canvas hidden"}));
  EXPECT_FALSE(LevelManager::Instance->IsLoad);
  EXPECT_TRUE(g.Logged("OnSceneLoaded: B"));
}

TEST_F(SceneFlow, SecondRequestDuringALoadIsDropped) {
  LevelManager::GoToScene("B", false, 0);
  LevelManager::GoToScene("A", false, 0);
  // A second load would have added another start and end pair and brought the loader back to A.
  g.Frames(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "end B canvas hidden"}));
  EXPECT_EQ(LevelManager::Instance->currentSceneName, "B");
}

TEST_F(SceneFlow, DelayedRequestWaitsBeforeStarting) {
  LevelManager::GoToScene("B", false, 500);
  EXPECT_TRUE(journal.empty());
  g.Frames(29);  // 0.483 s
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(Canvas()->object().activeSelf());
  // The 30th frame of 1/60 s completes the 500 ms.
  g.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
  EXPECT_TRUE(Canvas()->object().activeSelf());
}

TEST_F(SceneFlow, ReloadRunsTheWholeSequenceAndKeepsTheName) {
  LevelManager::Instance->ReloadCurrentScene(false, 0);
  g.Frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "end A canvas hidden"}));
}

TEST_F(SceneFlow, LaterCopiesOfTheServicesRemoveThemselves) {
  LevelManager* first = LevelManager::Instance;
  LevelManager::GoToScene("B", false, 0);
  g.Frames(4);
  EXPECT_EQ(LevelManager::Instance, first);
  // B places its own services when it is built. The canvas is hidden again by now, so the search
  // has to include inactive objects to count it.
  EXPECT_EQ(g.world.FindObjectsOfType<LevelManager>(true).size(), 1u);
  EXPECT_EQ(g.world.FindObjectsOfType<LoadingCanvas>(true).size(), 1u);
}

TEST_F(SceneFlow, WheelsTurnClockwiseWhileLoadingAndStopWhereTheyAre) {
  LevelManager::GoToScene("B", false, 0);
  auto* wheel = Canvas()->_wheel1.get();
  g.world.Step(0.25f);  // an eighth of a turn of the 2-second wheel
  EXPECT_NEAR(wheel->localEulerZ(), -45, 1);
  g.Frames(3);
  const float stopped = wheel->localEulerZ();
  // Half a second would turn the 2-second wheel by another 90 degrees if it were still running.
  g.Frames(30);
  EXPECT_EQ(wheel->localEulerZ(), stopped);
}

TEST_F(SceneFlow, UnknownSceneLeavesTheLoaderIdleOnTheCurrentScene) {
  LevelManager::GoToScene("Nowhere", false, 0);
  g.Frames(3);
  // IsLoad has to drop after a failed load, since a request made during a load is ignored and the
  // one for B below would be lost.
  EXPECT_FALSE(LevelManager::Instance->IsLoad);
  EXPECT_FALSE(Canvas()->object().activeSelf());
  EXPECT_NE(g.world.FindObject("scene A"), nullptr);
  LevelManager::GoToScene("B", false, 0);
  g.Frames(3);
  EXPECT_EQ(LevelManager::Instance->currentSceneName, "B");
}
