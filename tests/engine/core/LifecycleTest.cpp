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

namespace {

class Quiet : public eng::ComponentT<Quiet> {};

class LateCounter : public eng::ComponentT<LateCounter> {
 public:
  int lateCalls = 0;

 private:
  void LateUpdate() override { ++lateCalls; }
};

// Inherits the override of the class above without one of its own.
class InheritedCounter : public eng::ComponentT<InheritedCounter, LateCounter> {};

}  // namespace

// Components without frame calls of their own drop out of the frame's loops after their first
// frame; the others keep every call through destruction, compaction and new arrivals.
TEST(Lifecycle, FrameCallsReachEveryComponentThatHasThemWhileOthersComeAndGo) {
  World world;
  std::vector<eng::Object*> quiet;
  std::vector<LateCounter*> counters;
  for (int i = 0; i < 40; ++i) {
    quiet.push_back(world.CreateObject("quiet"));
    quiet.back()->AddComponent<Quiet>();
    auto* o = world.CreateObject("counting");
    counters.push_back(i % 2 ? o->AddComponent<InheritedCounter>()
                             : o->AddComponent<LateCounter>());
  }
  for (int f = 0; f < 3; ++f) world.Step(0.01f);
  for (LateCounter* c : counters) ASSERT_EQ(c->lateCalls, 3);

  for (size_t i = 0; i < quiet.size(); i += 2) world.Destroy(quiet[i]);
  world.Destroy(&counters.front()->object());
  counters.erase(counters.begin());
  world.Step(0.01f);  // the destruction lands at the end of this frame
  auto* late = world.CreateObject("late")->AddComponent<LateCounter>();
  for (int f = 0; f < 3; ++f) world.Step(0.01f);
  for (LateCounter* c : counters) EXPECT_EQ(c->lateCalls, 7);
  EXPECT_EQ(late->lateCalls, 3);
}
