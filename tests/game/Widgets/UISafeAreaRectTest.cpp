/*
 * Checks how UISafeAreaRect turns the screen's safe area into anchors, which are fractions of the
 * screen's size. Each test sets the global eng::Screen before FitToSafeArea activates the panel,
 * because the creation step is where the anchors must be taken.
 */
#include <gtest/gtest.h>

#include "Utils/UISafeAreaRect.h"
#include "WidgetWorld.h"

namespace {

class UISafeAreaRectTest : public widgets_test::WidgetWorld {
 protected:
  eng::RectTransform* FitToSafeArea() {
    eng::Object* panel = Box("panel", {0, 0, 100, 100});
    panel->AddComponent<UISafeAreaRect>();
    panel->SetActive(true);
    return panel->GetComponent<eng::RectTransform>();
  }
};

TEST_F(UISafeAreaRectTest, AnchorsTheRectToTheSafeAreaOnCreation) {
  struct Case {
    eng::Screen screen;
    eng::Vec2 min, max;
  };
  // The largest anchor comes from offset plus size: in the first row 80 + 2180 = 2260 of 2340. The
  // last row's empty safe area must give the whole screen.
  const Case cases[] = {
      {{2340, 1080, 400, {80, 0, 2180, 1080}}, {80.f / 2340, 0}, {2260.f / 2340, 1}},
      {{2048, 1536, 264, {0, 40, 2048, 1456}}, {0, 40.f / 1536}, {1, 1496.f / 1536}},
      {{1920, 1080, 96, {}}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    eng::Screen::Set(c.screen);
    eng::RectTransform* rect = FitToSafeArea();
    const auto where = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, c.min.x) << where;
    EXPECT_FLOAT_EQ(rect->anchorMin.y, c.min.y) << where;
    EXPECT_FLOAT_EQ(rect->anchorMax.x, c.max.x) << where;
    EXPECT_FLOAT_EQ(rect->anchorMax.y, c.max.y) << where;
  }
}

TEST_F(UISafeAreaRectTest, KeepsItsAnchorsWhenTheSafeAreaChangesLater) {
  eng::Screen::Set({2340, 1080, 400, {80, 0, 2180, 1080}});
  eng::RectTransform* rect = FitToSafeArea();
  eng::Screen::Set({2340, 1080, 400, {0, 0, 2260, 1080}});
  // Gives a per-frame update the chance to run; following the new area would move the left anchor
  // to 0.
  game.Frames(2);
  EXPECT_FLOAT_EQ(rect->anchorMin.x, 80.f / 2340);
}

}  // namespace
