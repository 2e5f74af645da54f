/*
 * Checks how screens are sorted by their width-to-height ratio and, separately, by their diagonal
 * in inches. The two answers are independent, so one screen can be a tablet by size and a phone by
 * type.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../Scenes/GameWorld.h"
#include "Utils/ScreenUtil.h"
#include "engine/render/Screen.h"

namespace {
// Replaces the global screen, which ScreenUtil then reads, so it has to be called before each
// query.
void Pose(int w, int h, float dpi) {
  eng::Screen s;
  s.width = w;
  s.height = h;
  s.dpi = dpi;
  eng::Screen::Set(s);
}
}  // namespace

TEST(ScreenUtil, SortsScreensByRatioWithInclusivePhoneBounds) {
  struct Case {
    int w, h;
    ScreenType type;
  };
  const Case cases[] = {
      {1920, 1080, ScreenType::Tablet},     // 16:9
      {2048, 1536, ScreenType::Tablet},     // 4:3
      {1999, 1000, ScreenType::Tablet},     // just below 2.0
      {2000, 1000, ScreenType::Phone},      // 2.0 exactly
      {2340, 1080, ScreenType::Phone},      // 19.5:9
      {2520, 1080, ScreenType::Phone},      // 21:9 = 2.33
      {2400, 1000, ScreenType::Phone},      // 2.4 exactly
      {2401, 1000, ScreenType::UltraWide},  // just above 2.4
      {2500, 1000, ScreenType::UltraWide},
  };
  for (const Case& c : cases) {
    Pose(c.w, c.h, 400);
    EXPECT_EQ(ScreenUtil::Type(), c.type) << c.w << "x" << c.h;
  }
}

TEST(ScreenUtil, TabletFromSixAndAHalfInchesAndLogsTheDiagonal) {
  GameWorld g;
  // With a height of 0 the diagonal is just the width: 640 / 100 = 6.4 and 650 / 100 = 6.5, which
  // lies exactly on the inclusive limit.
  Pose(640, 0, 100);  // a 6.4-inch diagonal
  EXPECT_FALSE(ScreenUtil::IsTablet());
  Pose(650, 0, 100);
  EXPECT_TRUE(ScreenUtil::IsTablet());
  EXPECT_TRUE(g.Logged("Screen SIZE - 6.5"));
}

TEST(ScreenUtil, ZeroDpiMakesLengthsInfiniteTabletButPhoneType) {
  GameWorld g;
  // Dividing by 0 dpi makes the diagonal infinite, while the ratio of 2340 / 1080 = 2.17 needs no
  // dpi and stays between 2.0 and 2.4.
  Pose(2340, 1080, 0);
  EXPECT_TRUE(std::isinf(ScreenUtil::ScreenSize()));
  EXPECT_TRUE(ScreenUtil::IsTablet());
  EXPECT_EQ(ScreenUtil::Type(), ScreenType::Phone);
  EXPECT_TRUE(g.Logged("Screen SIZE - Infinity"));
}
