/*
 * Checks how screen sizes and safe areas are parsed from text, and how the screen setting, shared
 * by the whole process, fills in a missing safe area.
 */
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(Screen, ParsesTheCommandLineForms) {
  auto size = eng::Screen::ParseSize("2340x1080");
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, (eng::Vec2{2340, 1080}));
  // "0x10" splits at the x into width 0 and height 10, and is refused.
  for (const char* bad : {"2340", "2340x", "x1080", "0x10", "12x34x5", "axb"})
    EXPECT_FALSE(eng::Screen::ParseSize(bad)) << bad;

  auto rect = eng::Screen::ParseRect("132,0,2076,1080");
  ASSERT_TRUE(rect);
  EXPECT_EQ(*rect, (eng::Rect{132, 0, 2076, 1080}));
  EXPECT_FALSE(eng::Screen::ParseRect("1,2,3"));
}

TEST(Screen, AnEmptySafeAreaMeansTheWholeScreen) {
  eng::Screen::Set({2048, 1536, 264, {}});
  EXPECT_EQ(eng::Screen::Current().safeArea, (eng::Rect{0, 0, 2048, 1536}));
  eng::Screen::Set({2340, 1080, 400, {132, 0, 2076, 1080}});
  EXPECT_EQ(eng::Screen::Current().safeArea.x, 132);
  // Puts the default back, since the setting outlives this test.
  eng::Screen::Set({});
}

}  // namespace
