/*
 * Follows the breathing scale of an object over one cycle, to the end of its last loop and through
 * its destruction. The fixture sets the authored scale before adding the component, because the
 * animation works relative to it. Time passes only through Seconds, which turns a duration into
 * whole frames.
 */
#include <gtest/gtest.h>

#include "../Scenes/GameWorld.h"
#include "Utils/Buttons/BreathAnimation.h"
#include "engine/tween/Tween.h"

namespace {

using Utils::Buttons::BreathAnimation;

constexpr float kFrame = 1.f / 60;

class BreathAnimationTest : public testing::Test {
 protected:
  BreathAnimation* Breathe(eng::Vec3 authored) {
    eng::Object* obj = g.world.CreateObject("breathing");
    obj->transform().SetLocalScale(authored);
    return obj->AddComponent<BreathAnimation>();
  }
  // Rounds to the nearest frame, so 0.5 s at 1/60 gives 30 frames and not 29 from a float just
  // below.
  void Seconds(float s, float dt = kFrame) { g.Frames(int(s / dt + 0.5f), dt); }
  float ScaleX(BreathAnimation* b) const { return b->transform().localScale().x; }

  GameWorld g;
};

TEST_F(BreathAnimationTest, GrowsInASecondAndShrinksBackInTheNext) {
  BreathAnimation* breath = Breathe({2, 2, 2});
  struct Sample {
    float at;      // seconds since the first frame
    float factor;  // of the authored scale
  };
  // The factor goes from 1 to 1.2 and back. Halfway up the ease gives 0.293, so 1.059; halfway
  // down it gives 0.707, so 1.2 - 0.141 = 1.059 too. The last sample lies in the second breath.
  const Sample samples[] = {
      {0.5f, 1 + 0.2f * eng::Evaluate(eng::Ease::InSine, 0.5f)},     {1.0f, 1.2f},
      {1.5f, 1.2f - 0.2f * eng::Evaluate(eng::Ease::OutSine, 0.5f)}, {2.0f, 1.0f},
      {2.5f, 1 + 0.2f * eng::Evaluate(eng::Ease::InSine, 0.5f)},
  };
  float now = 0;
  for (const Sample& s : samples) {
    Seconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(ScaleX(breath), 2 * s.factor, 1e-4) << "at " << s.at << " s";
  }
  EXPECT_EQ(breath->transform().localScale().z, breath->transform().localScale().x);
}

TEST_F(BreathAnimationTest, BreathesNineHundredNinetyNineTimesThenRests) {
  BreathAnimation* breath = Breathe(eng::Vec3::One());
  constexpr float kCoarse = 0.25f;  // whole breaths are whole numbers of these frames
  Seconds(100, kCoarse);
  EXPECT_TRUE(breath->animationBreath.IsActive());
  // A breath takes 2 s, so 100 s hold 50 of them.
  EXPECT_EQ(breath->animationBreath.CompletedLoops(), 50);

  // Together with the first 100 s this stops half a second before the last breath ends. The next
  // second goes half a second past it.
  Seconds(2 * BreathAnimation::kBreaths - 100.5f, kCoarse);
  EXPECT_TRUE(breath->animationBreath.IsActive());
  Seconds(1, kCoarse);
  EXPECT_FALSE(breath->animationBreath.IsActive());
  EXPECT_FLOAT_EQ(ScaleX(breath), 1);
}

TEST_F(BreathAnimationTest, DestructionKillsEveryTweenOfTheObject) {
  BreathAnimation* breath = Breathe(eng::Vec3::One());
  g.Frames(1);
  // A second tween on the same transform, long enough to be still running, shows that more than
  // the component's own sequence is killed.
  eng::Tween other = eng::DOMove(breath->transform(), {5, 0, 0}, 10);
  // The handle is copied because the component holding it is about to be destroyed.
  eng::Sequence pulse = breath->animationBreath;
  ASSERT_TRUE(pulse.IsActive());

  g.world.DestroyImmediate(&breath->object());
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(eng::ActiveTweenCount(), 0);
}

}  // namespace
