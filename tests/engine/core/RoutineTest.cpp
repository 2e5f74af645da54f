/*
 * Checks the engine's waiting primitives by stepping a world by hand: routines and named delayed
 * calls that belong to a component, and awaited delays in free tasks. Waiting code bumps a counter
 * or sets a flag, and each test reads it after a known amount of stepped time. Routine waits stop
 * at time scale 0, while awaited delays go on.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Async.h"
#include "engine/core/Time.h"

using eng::World;

namespace {
class Owner : public eng::ComponentT<Owner> {};

// Counts before it waits, so the total is one more than the number of waits that have ended.
eng::Routine Count(int* n, float step) {
  for (;;) {
    ++*n;
    co_await eng::WaitSeconds{step};
  }
}

eng::Task WaitThenSet(int ms, bool* flag) {
  co_await eng::Delay{ms};
  *flag = true;
}
}  // namespace

TEST(Routine, RunsAtOnceThenWaitsScaledTime) {
  World world;
  auto* owner = world.CreateObject("o")->AddComponent<Owner>();
  int n = 0;
  owner->StartCoroutine(Count(&n, 0.5f));
  EXPECT_EQ(n, 1);
  for (int i = 0; i < 30; ++i) world.Step(1.f / 60);
  EXPECT_EQ(n, 2);
  world.SetTimeScale(0);
  for (int i = 0; i < 120; ++i) world.Step(1.f / 60);
  EXPECT_EQ(n, 2) << "scaled waits stand still at time scale 0";
}

TEST(Routine, DiesWithItsOwnersDeactivationOrDestruction) {
  World world;
  auto* obj = world.CreateObject("o");
  auto* owner = obj->AddComponent<Owner>();
  int n = 0, m = 0;
  owner->StartCoroutine(Count(&n, 0));
  obj->SetActive(false);
  obj->SetActive(true);
  world.Step();
  // Switching the object back on does not revive the routine: only the turn taken inside
  // StartCoroutine was counted.
  EXPECT_EQ(n, 1);

  owner->StartCoroutine(Count(&m, 0));
  owner->Invoke("late", 0.1f, [&] { m = 100; });
  world.Destroy(obj);
  for (int i = 0; i < 20; ++i) world.Step();
  EXPECT_EQ(m, 2) << "one more turn in the frame the destruction was asked for, then none";
}

TEST(Routine, ZeroDelayInvokeRunsOnALaterFrameAndCanBeCancelledByName) {
  World world;
  auto* owner = world.CreateObject("o")->AddComponent<Owner>();
  int calls = 0;
  owner->Invoke("tick", 0, [&] { ++calls; });
  owner->Invoke("gone", 0, [&] { calls += 10; });
  owner->CancelInvoke("gone");
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(owner->IsInvoking("tick"));
  world.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(owner->IsInvoking("tick"));
}

TEST(Async, DelayOfZeroGoesOnWithinTheCallLongerOnesResumeBetweenFrames) {
  World world;
  bool now = false, later = false;
  WaitThenSet(0, &now);
  EXPECT_TRUE(now);
  WaitThenSet(10, &later);
  EXPECT_FALSE(later);
  world.Step(0.004f);
  world.Step(0.004f);
  // Two steps make 8 ms, short of the 10 asked for; the third makes 12.
  EXPECT_FALSE(later);
  world.Step(0.004f);
  EXPECT_TRUE(later);
  world.SetTimeScale(0);
  bool unscaled = false;
  WaitThenSet(100, &unscaled);
  // Seven steps of 1/60 s are about 117 ms, past the 100 ms delay.
  for (int i = 0; i < 7; ++i) world.Step(1.f / 60);
  EXPECT_TRUE(unscaled) << "awaited delays count real time";
}
