/*
 * Checks single tweens: motion, easing, delay, loops, pausing, killing and callbacks. The fixture
 * gives each test a world with a tween system, and Run steps it in exact frames of 1/8 s. A tween
 * reads its start value through a getter when it begins and writes through a setter on each step.
 * It is active until it completes, is killed or loses its target, and handles and ActiveTweenCount
 * show that state. Many tests capture local variables by reference, so the tweens act on the
 * test's own stack.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace eng {
namespace {

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, MovesATransformAndReportsCompletionOnce) {
  Transform& car = NewTransform("car");
  int completions = 0;
  Tween move = DOMove(car, {4, 2, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });

  Run(0.5f);
  EXPECT_FLOAT_EQ(car.position().x, 2);
  EXPECT_TRUE(move.IsPlaying());
  // Runs half a second past the end, so a second completion or an overshoot would show.
  Run(1);
  EXPECT_EQ(car.position(), Vec3(4, 2, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(TweenBasics, DefaultEaseIsOutQuadAndTheFirstStepIsTheCreationFrame) {
  float value = 0;
  To([&] { return value; }, [&](float v) { value = v; }, 8, 1);
  Run(0.5f);  // four frames, the first of them the frame the tween was made on
  // No ease is set, so the default applies: at half time OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the
  // way to 8.
  EXPECT_FLOAT_EQ(value, 8 * 0.75f);
}

TEST_F(TweenBasics, HelpersReachTheirEndValues) {
  Transform& a = NewTransform();
  Transform& b = NewTransform();
  // b hangs under a, which moves and scales at the same time. The local helpers must reach local
  // values, whatever the parent does.
  b.SetParent(&a);
  a.SetPosition({10, 0, 0});
  DOLocalMove(b, {1, 2, 3}, 0.5f);
  // The X and Y moves run together on one transform with different lengths, so each must write
  // only its own axis.
  DOMoveX(a, 5, 0.5f);
  DOMoveY(a, -3, 0.25f);
  DOScale(a, 2, 0.5f);
  DOScale(b, {1, 3, 1}, 0.5f);
  DOLocalRotate(b, {0, 0, 90}, 0.5f);
  Run(0.5f);
  EXPECT_EQ(a.position(), Vec3(5, -3, 0));
  EXPECT_EQ(b.localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(a.localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(b.localScale(), Vec3(1, 3, 1));
  EXPECT_FLOAT_EQ(b.localEulerZ(), 90);
}

TEST_F(TweenBasics, FullTurnRotationSpinsClockwiseThroughTheWholeAngleEveryLoop) {
  // The turn goes at -180 degrees a second. The angle is kept as it is and not folded into 0 to
  // 360, so after 1.875 s it reads -337.5 rather than 22.5.
  Transform& wheel = NewTransform("wheel");
  Tween spin = DOLocalRotate(wheel, {0, 0, -360}, 2, RotateMode::FastBeyond360)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Restart);
  Run(1);
  EXPECT_FLOAT_EQ(wheel.localEulerZ(), -180);
  Run(0.875f);
  EXPECT_FLOAT_EQ(wheel.localEulerZ(), -337.5f);
  Run(0.625f);  // 2.5 s: half a second into the second turn
  EXPECT_FLOAT_EQ(wheel.localEulerZ(), -90);
  Run(100);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_FLOAT_EQ(wheel.localEulerZ(), -90);  // 102.5 s is 51 turns and a quarter
}

TEST_F(TweenBasics, FastRotationTakesTheShortWayAcrossZero) {
  Transform& arm = NewTransform();
  arm.SetLocalEulerZ(350);
  // From 350 to 10 the short way is 20 degrees forward, passing 360 at half time. The long way
  // back would pass 180.
  DOLocalRotate(arm, {0, 0, 10}, 1).SetEase(Ease::Linear);
  Run(0.5f);
  // The remainder lets the angle be stored as 0 or 360, and below as 10 or 370.
  EXPECT_FLOAT_EQ(std::fmod(arm.localEulerZ(), 360.f), 0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(std::fmod(arm.localEulerZ(), 360.f), 10);
}

TEST_F(TweenBasics, DelayPostponesTheStartAndTheStartValueIsReadWhenItEnds) {
  float value = 0;
  To([&] { return value; }, [&](float v) { value = v; }, 10, 1)
      .SetDelay(0.5f)
      .SetEase(Ease::Linear);
  Run(0.25f);
  value = 6;  // changed by someone else while the tween still waits
  // The delay ends here with the value untouched at 6. Half a second later the tween is halfway
  // from 6 to 10, which is 8. A start value read at creation would have given 5.
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 6);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 8);
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, 10);
}

// Expected values 0.5 s and 1.5 s after the start and after both loops have ended, for one loop
// type.
struct LoopCase {
  LoopType type;
  float at0_5, at1_5, atEnd;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, TwoLoopsOfOneSecond) {
  const LoopCase c = GetParam();
  float value = 0;
  int steps = 0, completions = 0;
  To([&] { return value; }, [&](float v) { value = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetLoops(2, c.type)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completions; });
  Run(0.5f);
  EXPECT_FLOAT_EQ(value, c.at0_5);
  Run(1);
  EXPECT_FLOAT_EQ(value, c.at1_5);
  // OnStepComplete runs at the end of each loop. Only the boundary at 1 s has passed so far; the
  // final loop counts as the second step and also triggers OnComplete.
  EXPECT_EQ(steps, 1);
  Run(2);
  EXPECT_FLOAT_EQ(value, c.atEnd);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completions, 1);
}

// At 1.5 s Restart is halfway up again, Yoyo is halfway back down, and Incremental has added a
// whole loop to reach 1 + 0.5. The ends follow in the same way: 1, 0 and 2.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.5f, 0.5f, 1},
                                           LoopCase{LoopType::Yoyo, 0.5f, 0.5f, 0},
                                           LoopCase{LoopType::Incremental, 0.5f, 1.5f, 2}));

TEST_F(TweenBasics, EndlessLoopsNeverComplete) {
  int completions = 0;
  float value = 0;
  To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
      .SetLoops(-1, LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  // Sixty seconds is 120 loops of half a second, and the tween must still be counted as active.
  Run(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ActiveTweenCount(), 1);
}

class TweenKill : public TweenFixture {
 protected:
  // Returns a tween from 0 to 10 that stands at 5, so a test can tell staying put from jumping to
  // the end.
  Tween StartHalfway() {
    Tween t = To([this] { return value; }, [this](float v) { value = v; }, 10, 1)
                  .SetEase(Ease::Linear)
                  .OnComplete([this] { ++completions; });
    Run(0.5f);
    return t;
  }
  float value = 0;
  int completions = 0;
};

TEST_F(TweenKill, WithoutCompletingLeavesTheValueAndSkipsOnComplete) {
  Tween t = StartHalfway();
  t.Kill();
  Run(1);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenKill, CompletingJumpsToTheEndAndRunsOnCompleteOnce) {
  Tween t = StartHalfway();
  t.Kill(true);
  EXPECT_FLOAT_EQ(value, 10);
  // The tween is already gone, so a second kill must neither move the value nor run OnComplete
  // again.
  t.Kill(true);
  Run(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenKill, CompletingAnEndlessTweenRunsOnComplete) {
  Tween t = StartHalfway();
  // Loops can still be changed on a running tween. With no last loop to go to, a completing kill
  // ends on the end value of 10.
  t.SetLoops(-1);
  Run(1);
  t.Kill(true);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
}

// Setters on an empty handle do nothing and return the handle, so a whole chain can be called
// without checking it first.
TEST_F(TweenKill, ADefaultHandleIsInert) {
  Tween none;
  none.SetEase(Ease::InBack).SetLoops(3).Kill(true);
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(none.Duration(), 0);
}

TEST_F(TweenBasics, KillTweensOfKillsOnlyThatTargetsTweens) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  float free = 0;
  DOMoveX(a, 1, 1);
  DOScale(a, 2, 1);
  DOMoveX(b, 1, 1);
  // This tween has no target, so killing by target must pass it by.
  To([&] { return free; }, [&](float v) { free = v; }, 1, 1);
  Run(0.5f);
  // Remembers where the killed move stood, since the value must stay there and not snap back or
  // run on.
  const float aX = a.position().x;

  EXPECT_EQ(KillTweensOf(&a), 2);
  Run(1);
  EXPECT_FLOAT_EQ(a.position().x, aX);
  EXPECT_FLOAT_EQ(b.position().x, 1);
  EXPECT_FLOAT_EQ(free, 1);
  EXPECT_EQ(KillTweensOf(&a), 0);
}

TEST_F(TweenBasics, KillTweensOfTreatsAnObjectAndItsTransformAsOneTarget) {
  Object* obj = world.CreateObject("card");
  float v = 0;
  DOScale(obj->transform(), 2, 1);
  // SetTarget ties a plain value tween to an object. The scale tween was made from the transform
  // instead, yet both are found through the object.
  To([&] { return v; }, [&](float n) { v = n; }, 1, 1).SetTarget(obj);
  EXPECT_EQ(KillTweensOf(obj), 2);
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(TweenBasics, KillTweensOfWithCompleteEndsThem) {
  Transform& a = NewTransform();
  DOMoveX(a, 3, 1);
  Run(0.25f);
  EXPECT_EQ(KillTweensOf(&a, true), 1);
  EXPECT_FLOAT_EQ(a.position().x, 3);
}

TEST_F(TweenBasics, ATweenWhoseTargetIsDestroyedStopsSilently) {
  Object* obj = world.CreateObject("doomed");
  int sets = 0, completions = 0;
  // The setter touches nothing on the object. Only SetTarget links the two, so a count that stops
  // rising shows that the target's death ended the tween.
  To([] { return 0.f; }, [&](float) { ++sets; }, 1, 1).SetTarget(obj).OnComplete([&] {
    ++completions;
  });
  Tween move = DOMoveX(obj->transform(), 5, 1);
  Run(0.25f);
  const int setsBefore = sets;
  world.DestroyImmediate(obj);
  Run(1);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(TweenBasics, TimeScaleZeroFreezesScaledTweensOnly) {
  float scaled = 0, unscaled = 0;
  To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
  To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Run(0.25f);
  world.SetTimeScale(0);
  Run(0.5f);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(unscaled, 0.75f);
  world.SetTimeScale(1);
  Run(0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
}

TEST_F(TweenBasics, PausedTweensHoldTheirPlace) {
  float value = 0;
  Tween t = To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
  Run(0.25f);
  t.Pause();
  // A second passes while paused. If it counted, the tween would be finished instead of standing
  // at 0.25 + 0.25.
  Run(1);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  Run(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenBasics, PunchScaleShakesAndSettlesOnTheStartScale) {
  Transform& button = NewTransform();
  button.SetLocalScale({2, 2, 2});
  DOPunchScale(button, {0.5f, 0.5f, 0}, 1, 2);
  float furthest = 0;
  // A punch ends where it began, so the shake can be seen only by looking at each frame. Eight
  // frames cover the full second, and the distance from 2 may not exceed the punch size of 0.5.
  for (int i = 0; i < 8; ++i) {
    world.Step(kFrame);
    furthest = std::max(furthest, std::abs(button.localScale().x - 2));
  }
  EXPECT_GT(furthest, 0.1f);
  EXPECT_LE(furthest, 0.5f);
  EXPECT_EQ(button.localScale(), Vec3(2, 2, 2));
}

class TweenCallbacks : public TweenFixture {
 protected:
  // Runs v from 0 to 1 at a steady rate, so v reads as the fraction of the duration that has
  // passed.
  Tween Counter(float& v, float duration) {
    return To([&v] { return v; }, [&v](float x) { v = x; }, 1, duration).SetEase(Ease::Linear);
  }
};

TEST_F(TweenCallbacks, OnCompleteMayKillOtherTweensAndStartNewOnes) {
  float a = 0, b = 0, c = 0;
  // Declared before the callback that captures it and filled in afterwards. It is only read when
  // the first tween completes.
  Tween second;
  Counter(a, 0.25f).OnComplete([&] {
    second.Kill();
    Counter(c, 0.5f);
  });
  second = Counter(b, 1);
  // Tweens step in the order they were made. In the second frame the first one completes and kills
  // the second before its step, so b keeps the 0.125 of one frame.
  Run(0.25f);
  EXPECT_FLOAT_EQ(b, 0.125f);  // killed during the frame, after its first step
  EXPECT_EQ(c, 0);             // made during the update: its first step is the next frame
  Run(0.25f);
  EXPECT_FLOAT_EQ(b, 0.125f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_EQ(ActiveTweenCount(), 1);
}

TEST_F(TweenCallbacks, KillingEverythingFromAnUpdateCallbackIsSafe) {
  float a = 0, b = 0;
  int completions = 0;
  // The callback ends the whole list, including the tween that is running it, while the system is
  // still going through that list. Both tweens must land on their end values, and the second must
  // complete only once.
  Counter(a, 1).OnUpdate([&] { KillAllTweens(true); });
  Counter(b, 1).OnComplete([&] { ++completions; });
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(TweenCallbacks, ATweenCompletingItselfFromItsOwnCallbackEndsOnce) {
  float a = 0;
  int completions = 0;
  Tween self;
  // The lambda holds self by reference, so by the time it first runs the handle has been assigned.
  // The first frame already ends the tween, which is why a is 1 after half its duration.
  self = Counter(a, 1).OnUpdate([&] { self.Kill(true); }).OnComplete([&] { ++completions; });
  Run(0.5f);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(completions, 1);
}

TEST(TweenWithoutSystem, CreatingATweenLogsAndReturnsAnInertHandle) {
  World bare;
  std::vector<std::string> errors;
  // Keeps errors only, so that messages of other levels do not change the count.
  Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors.emplace_back(line);
  });
  float value = 0;
  Tween t = To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetLoops(2);
  Sequence s = Sequence::Create().Append(t);
  Log::SetSink({});
  bare.Step(0.5f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(Tween(s).IsActive());
  EXPECT_EQ(value, 0);
  // One error comes from To and one from Sequence::Create. SetLoops and Append on the empty
  // handles add none.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Tween not created: the current world has no TweenSystem");
}

}  // namespace
}  // namespace eng
