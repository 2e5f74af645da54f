/*
 * Feeds raw mouse, finger and key events to the Input system and steps the world between them,
 * then reads the static queries as game code would. Events wait for the next step, and each step
 * is one frame, so the number of steps decides which phase is seen.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using eng::Input;
using eng::TouchPhase;

// `world` is declared before `input` because the initialiser adds the system to it.
struct InputFrames : ::testing::Test {
  eng::World world;
  Input& input = world.AddSystem(std::make_unique<Input>());
  // A finger that is not reported fails the test, and Canceled is only a filler result.
  TouchPhase PhaseOf(int finger) {
    for (auto& t : Input::touches())
      if (t.fingerId == finger) return t.phase;
    ADD_FAILURE() << "finger " << finger << " not reported";
    return TouchPhase::Canceled;
  }
};

TEST_F(InputFrames, MouseDrivesTouchZeroThroughItsPhases) {
  input.MouseDown(0, {10, 20});
  world.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
  world.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(PhaseOf(0), TouchPhase::Stationary);
  input.MouseMove({15, 20});
  world.Step();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
  // From x 10 to 15 with y unchanged: 5, 0.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (eng::Vec2{5, 0}));
  input.MouseUp(0, {15, 20});
  world.Step();
  EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The ended touch is reported for one frame and gone in the next.
  world.Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, TapBetweenTwoFramesIsNotLost) {
  input.FingerDown(3, {1, 1});
  // Both events come before a single step, so the end is held over to the second frame.
  input.FingerUp(3, {1, 1});
  world.Step();
  EXPECT_EQ(PhaseOf(3), TouchPhase::Began);
  world.Step();
  EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);
}

TEST_F(InputFrames, SingleTouchModeReportsOnlyTheFirstFinger) {
  Input::SetMultiTouchEnabled(false);
  input.FingerDown(1, {1, 1});
  world.Step();
  input.FingerDown(2, {5, 5});
  world.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  input.FingerUp(1, {1, 1});
  world.Step();
  // The first step reports finger 1 as ended, the second drops it; finger 2, still down, does not
  // take its place.
  world.Step();
  EXPECT_EQ(Input::touchCount(), 0) << "a finger that was already down stays ignored";
  Input::SetMultiTouchEnabled(true);
  world.Step();
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputFrames, KeysReportPressAndReleaseForOneFrame) {
  input.KeyDown(eng::Key::Right);
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown(eng::Key::Right));
  EXPECT_TRUE(Input::GetKey(eng::Key::Right));
  world.Step();
  EXPECT_FALSE(Input::GetKeyDown(eng::Key::Right));
  EXPECT_TRUE(Input::GetKey(eng::Key::Right));
  input.KeyUp(eng::Key::Right);
  world.Step();
  EXPECT_TRUE(Input::GetKeyUp(eng::Key::Right));
  // The key already counts as not held in the frame that reports its release.
  EXPECT_FALSE(Input::GetKey(eng::Key::Right));
}
