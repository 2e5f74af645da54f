/*
 * Evaluates the easing curves at fixed times and compares them with known values. A parameterised
 * test runs once per table row and checks both ends and the midpoint, while plain tests add
 * quarter points and times outside 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"

namespace eng {
namespace {

struct EaseCase {
  Ease ease;
  float mid;  // value at t = 0.5
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesTheKnownMidpoint) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6f);
  EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6f);
  EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-4f);
}

// Midpoints follow from the formulas: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it as 1 -
// 0.25. The Back and Elastic rows leave the 0 to 1 range on purpose.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.292893f},
                      EaseCase{Ease::OutSine, 0.707107f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::OutBounce, 0.765625f},
                      EaseCase{Ease::OutElastic, 1.015625f}));

TEST(Ease, QuarterPointsOfTheAsymmetricEases) {
  // A quarter point tells apart curves that share a midpoint: OutQuad gives 1 - 0.75 * 0.75 =
  // 0.4375.
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.25f), 0.4375f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::InOutBack, 0.25f), -0.0996818f, 1e-5f);
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.25f), 0.472656f, 1e-5f);
}

TEST(Ease, ClampsTimeOutsideTheUnitRange) {
  // OutBack overshoots, so without the clamp a time of -1 or 2 would give a value far from the
  // ends.
  EXPECT_EQ(Evaluate(Ease::OutBack, -1), 0);
  EXPECT_NEAR(Evaluate(Ease::OutBack, 2), 1, 1e-6f);
}

}  // namespace
}  // namespace eng
