#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"

using eng::World;
using Lines = std::vector<std::string>;

TEST(Lifecycle, CallbacksRunInOrderAcrossFrames) {
  Journal j;  // outlives the world, whose teardown still reports
  World world;
  auto* obj = world.CreateObject("car");
  obj->AddComponent<Recorder>(&j, "a");
  EXPECT_EQ(j.lines, (Lines{"a.Awake", "a.OnEnable"}));

  j.Clear();
  world.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(j.lines, (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  j.Clear();
  world.Destroy(obj);
  EXPECT_TRUE(j.lines.empty()) << "destroy waits for the end of the frame";
  world.Step(0.01f);  // no fixed step due yet
  EXPECT_EQ(j.lines, (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstActivation) {
  Journal j;  // outlives the world, whose teardown still reports
  World world;
  auto* parent = world.CreateObject("parent");
  parent->SetActive(false);
  auto* child = world.CreateObject("child", &parent->transform());
  child->AddComponent<Recorder>(&j, "c");
  world.Step();
  EXPECT_TRUE(j.lines.empty());

  parent->SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"c.Awake", "c.OnEnable"}));
  j.Clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"c.OnDisable", "c.OnEnable"})) << "creation runs only once";
  j.Clear();
  world.Step();
  EXPECT_EQ(j.lines.front(), "c.Start");
}

TEST(Lifecycle, ObjectCreatedMidFrameStartsNextFrame) {
  Journal j;  // outlives the world, whose teardown still reports
  World world;
  j.withFixed = false;
  auto* spawner = world.CreateObject("spawner")->AddComponent<Recorder>(&j, "s");
  world.Step();
  j.Clear();
  spawner->onUpdate = [&](Recorder&) {
    world.CreateObject("late")->AddComponent<Recorder>(&j, "n");
    spawner->onUpdate = nullptr;
  };
  world.Step(0.01f);
  EXPECT_EQ(j.lines, (Lines{"s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
  j.Clear();
  world.Step(0.01f);
  EXPECT_EQ(j.lines, (Lines{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST(Lifecycle, DestroyImmediateMidFrameSkipsTheRestOfTheFrame) {
  Journal j;  // outlives the world, whose teardown still reports
  World world;
  j.withFixed = false;
  auto* killer = world.CreateObject("killer")->AddComponent<Recorder>(&j, "k");
  auto* victimObj = world.CreateObject("victim");
  victimObj->AddComponent<Recorder>(&j, "v");
  world.Step();
  j.Clear();
  killer->onUpdate = [&](Recorder&) { world.DestroyImmediate(victimObj); };
  world.Step(0.01f);
  EXPECT_EQ(j.lines, (Lines{"k.Update", "v.OnDisable", "v.OnDestroy", "k.LateUpdate"}));
}

TEST(Lifecycle, DestroyingParentDestroysChildrenAndDisabledComponentsSkipUpdates) {
  Journal j;  // outlives the world, whose teardown still reports
  World world;
  auto* root = world.CreateObject("root");
  auto* child = world.CreateObject("child", &root->transform());
  auto* rc = child->AddComponent<Recorder>(&j, "c");
  world.Step();
  rc->SetEnabled(false);
  j.Clear();
  world.Step(0.01f);
  EXPECT_TRUE(j.lines.empty());
  eng::Ref<Recorder> ref = rc;
  world.Destroy(root);
  world.Step(0.01f);
  EXPECT_EQ(j.lines, (Lines{"c.OnDestroy"})) << "a disabled component is not disabled twice";
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ComponentGoneBeforeItsFirstFrameNeverStarts) {
  Journal j;  // outlives the world, whose teardown still reports
  j.withFixed = false;
  World world;
  auto* spawner = world.CreateObject("spawner")->AddComponent<Recorder>(&j, "s");
  world.Step();
  spawner->onUpdate = [&](Recorder&) {
    auto* brief = world.CreateObject("brief");
    brief->AddComponent<Recorder>(&j, "b");
    world.DestroyImmediate(brief);  // queued for its first frame, then gone the same frame
    spawner->onUpdate = nullptr;
  };
  world.Step();
  j.Clear();
  world.Step();
  world.Step();
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "b.Start"), 0);
}
