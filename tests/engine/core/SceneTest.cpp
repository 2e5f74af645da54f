/*
 * Checks scene loading and quitting through what the world reports to handlers, the journal and
 * the log sink. A load is only requested by the call; the step after it swaps the scenes.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

using eng::World;

TEST(Scene, LoadReplacesSceneKeepsSurvivorsAndNotifiesAfterBuilding) {
  Journal j;  // outlives the world, whose teardown still reports
  World world;
  world.RegisterScene("menu",
                      [&](World& w) { w.CreateObject("menu")->AddComponent<Recorder>(&j, "m"); });
  auto* keeper = world.CreateObject("keeper");
  world.DontDestroyOnLoad(*keeper);
  auto* old = world.CreateObject("old");
  old->AddComponent<Recorder>(&j, "o");
  std::string loaded;
  world.sceneLoaded.Add(&loaded, [&](const eng::Scene& s, eng::LoadSceneMode) {
    loaded = s.name;
    j.lines.push_back("loaded");
  });

  j.withFixed = false;
  world.Step(0.01f);
  // Drops the set-up entries, so the journal holds just the frame of the load.
  j.Clear();
  ASSERT_TRUE(world.LoadSceneAsync("menu"));
  EXPECT_TRUE(j.lines.empty()) << "completes on a later frame";
  world.Step(0.01f);
  // The old scene still gets its whole update before it is torn down, and the handler runs once
  // the new objects are enabled. No "m.Start" appears by the end of this step.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"o.Update", "o.LateUpdate", "o.OnDisable",
                                               "o.OnDestroy", "m.Awake", "m.OnEnable", "loaded"}));
  EXPECT_EQ(loaded, "menu");
  EXPECT_EQ(world.activeScene().name, "menu");
  EXPECT_NE(world.FindObject("keeper"), nullptr);
  EXPECT_EQ(world.FindObject("old"), nullptr);
}

TEST(Scene, UnknownNameIsLoggedAndChangesNothing) {
  World world;
  std::vector<std::string> log;
  eng::Log::SetSink([&](eng::Log::Level, std::string_view l) { log.emplace_back(l); });
  world.CreateObject("stays");
  EXPECT_FALSE(world.LoadSceneAsync("Nowhere"));
  world.Step();
  // The sink refers to the local vector, so it is taken out before that vector goes.
  eng::Log::SetSink({});
  EXPECT_NE(world.FindObject("stays"), nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Nowhere"), std::string::npos);
}

TEST(Scene, QuittingIsAnnouncedOnceWhateverAsksForIt) {
  World world;
  int announced = 0;
  eng::Application::quitting.Add(&announced, [&] { ++announced; });
  world.Quit();
  world.Quit();  // the back button after the window's close: still one announcement
  // The event is static and outlasts this test, while its handler refers to a local.
  eng::Application::quitting.Remove(&announced);
  EXPECT_TRUE(world.quitRequested);
  EXPECT_EQ(announced, 1);
}
