/*
 * Builds timelines of tweens, intervals and callbacks and checks values as the world is stepped in
 * frames of 1/8 s. Append places a child at the end of the timeline, Join beside the last one, and
 * Insert at a given time. The sequence then owns its children: it decides their time, looping and
 * death, and they are not counted as active tweens of their own. Most tests use linear easing, so
 * that expected values can be worked out by hand.
 */
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace eng {
namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, BreathingPulseGrowsThenShrinksAndRepeatsFromTheSameBase) {
  Transform& button = NewTransform("button");
  Sequence breath = Sequence::Create()
                        .Append(DOScale(button, 1.2f, 1).SetEase(Ease::InSine))
                        .Append(DOScale(button, 1.f, 1).SetEase(Ease::OutSine))
                        .SetLoops(999, LoopType::Restart);
  Run(1);
  EXPECT_FLOAT_EQ(button.localScale().x, 1.2f);
  Run(1);
  EXPECT_FLOAT_EQ(button.localScale().x, 1);
  Run(1);
  EXPECT_FLOAT_EQ(button.localScale().x, 1.2f);
  // By now 43 s have run, which is 21 whole loops of 2 s plus 1 s, so the button is again at the
  // top of its growth.
  Run(40);
  EXPECT_FLOAT_EQ(button.localScale().x, 1.2f);
  EXPECT_TRUE(breath.IsActive());
  EXPECT_EQ(ActiveTweenCount(), 1);  // the children belong to the sequence
}

TEST_F(SequenceTest, EachLoopRestartsFromTheValuesCapturedInTheFirstLoop) {
  Transform& t = NewTransform();
  Sequence::Create()
      .Append(DOScale(t, 1.2f, 1).SetEase(Ease::Linear))
      .Append(DOScale(t, 0.9f, 1).SetEase(Ease::Linear))
      .SetLoops(3);
  Run(2.25f);
  // A quarter into the second loop: growing again from 1, not from 0.9.
  EXPECT_FLOAT_EQ(t.localScale().x, 1.05f);
  Run(1);
  EXPECT_FLOAT_EQ(t.localScale().x, 1.2f - 0.3f * 0.25f);
}

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksFollowTheTimeline) {
  float x = 0, y = 0, z = 0;
  std::vector<std::string> log;
  // The tween keeps a reference to v, so the variable must outlive every step of it.
  auto tween = [](float& v, float to, float d) {
    return To([&v] { return v; }, [&v](float n) { v = n; }, to, d).SetEase(Ease::Linear);
  };
  Sequence s =
      Sequence::Create()
          .Append(tween(x, 1, 1))
          .Join(tween(y, 1, 0.5f))
          .AppendInterval(0.5f)
          .AppendCallback([&] { log.push_back("end of timeline at x=" + std::to_string(x)); })
          .Insert(0.25f, tween(z, 1, 0.25f))
          .OnComplete([&] { log.push_back("complete"); });
  // x fills 0 to 1 s, y is joined at 0, and the interval extends the end to 1.5 s, where the
  // callback sits. The inserted z runs from 0.25 to 0.5 s and adds no length.
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_FLOAT_EQ(z, 1);
  // This stops at 1.375 s, one frame before the end. The last frame must then run the timeline's
  // callback before the sequence's own completion.
  Run(0.875f);
  EXPECT_TRUE(log.empty());
  Run(0.125f);
  EXPECT_EQ(log, (std::vector<std::string>{"end of timeline at x=1.000000", "complete"}));
}

TEST_F(SequenceTest, ALongFrameFinishesSkippedChildrenBeforeTheNextStarts) {
  float v = 0;
  auto to = [&v](float end, float d) {
    return To([&v] { return v; }, [&v](float n) { v = n; }, end, d).SetEase(Ease::Linear);
  };
  Sequence::Create().Append(to(1, 0.125f)).Append(to(3, 1));
  // One frame covers the whole first child and 0.125 s of the second. The first must be set to its
  // end value before the second reads its start, or the second would start from the wrong place.
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(v, 1 + 2 * 0.125f);  // the second child started from the first one's end
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  float v = 0;
  Sequence::Create()
      .Append(To([&] { return v; }, [&](float n) { v = n; }, 1, 0.5f).SetEase(Ease::Linear))
      .Append(To([&] { return v; }, [&](float n) { v = n; }, 3, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // The way back starts at 1 s. At 1.25 s the timeline stands at 0.75 s, halfway through the
  // second child, so v is 1 + 2 * 0.5 = 2. At 1.75 s it stands at 0.25 s, halfway through the
  // first.
  Run(1.25f);
  EXPECT_FLOAT_EQ(v, 2);
  Run(0.5f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  Run(0.25f);
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(SequenceTest, KillingATargetKillsTheSequenceThatAnimatesIt) {
  Transform& t = NewTransform();
  Sequence s = Sequence::Create().Append(DOScale(t, 2, 1)).SetLoops(-1);
  Run(0.25f);
  Tween child = DOScale(t, 3, 1);
  Sequence::Create().Append(child).SetLoops(-1);
  // Neither sequence has the transform as its own target. They are found through their children,
  // one match in each.
  EXPECT_EQ(KillTweensOf(&t), 2);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(child.IsActive());  // nested tweens die with their sequence
}

TEST_F(SequenceTest, ASequenceStopsWhenAChildsTargetIsDestroyed) {
  Object* obj = world.CreateObject("doomed");
  float other = 0;
  int completions = 0;
  Sequence s = Sequence::Create()
                   .Append(To([&] { return other; }, [&](float n) { other = n; }, 1, 0.5f))
                   .Append(DOMoveX(obj->transform(), 3, 0.5f))
                   .OnComplete([&] { ++completions; });
  Run(0.25f);
  // The object dies while the first child is still running, before the move that needs it has
  // begun. That already ends the sequence, without running OnComplete.
  world.DestroyImmediate(obj);
  Run(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(SequenceTest, NestedTweensCannotBeKilledOnTheirOwnOrPlacedTwice) {
  float v = 0;
  Tween child = To([&] { return v; }, [&](float n) { v = n; }, 1, 1).SetEase(Ease::Linear);
  Sequence s = Sequence::Create().Append(child);
  // A tween belongs to the first sequence it is placed in. The second Append is refused, which
  // leaves the other sequence with a duration of 0.
  Sequence other = Sequence::Create().Append(child);
  // A kill on a nested tween is ignored, so v still reaches 1 below.
  child.Kill();
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  Run(1);
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_FLOAT_EQ(other.Duration(), 0);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestOfTheTimeline) {
  float v = 0;
  int calls = 0;
  Sequence s = Sequence::Create()
                   .Append(To([&] { return v; }, [&](float n) { v = n; }, 1, 1))
                   .AppendCallback([&] { ++calls; })
                   .Append(To([&] { return v; }, [&](float n) { v = n; }, 5, 1));
  Run(0.25f);
  // Completing plays what is left in order, so the callback between the two tweens runs once and v
  // ends at the last child's value.
  s.Kill(true);
  EXPECT_FLOAT_EQ(v, 5);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace eng
