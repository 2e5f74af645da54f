/*
 * Checks the arithmetic that turns anchors, pivot, offset and size into rectangles, in canvas
 * units and in screen pixels. The expected numbers are worked out from the parent's rectangle, and
 * ExpectRect compares them within 0.05. On the fixture's 1920 x 1080 screen one canvas unit is one
 * pixel; the first test changes the screen and so multiplies its expectations by the scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

using eng::Rect;
using eng::Vec2;

namespace {

void ExpectRect(Rect a, Rect b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.05f) << what;
  EXPECT_NEAR(a.y, b.y, 0.05f) << what;
  EXPECT_NEAR(a.width, b.width, 0.05f) << what;
  EXPECT_NEAR(a.height, b.height, 0.05f) << what;
}

class Layout : public ui_test::UiFixture {};

TEST_F(Layout, ARectAnchoredToACornerFollowsItOnEveryScreen) {
  auto* badge = world.CreateObject("badge", &canvasObject->transform());
  auto* rt = badge->AddComponent<eng::RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->pivot = {1, 1};
  rt->anchoredPosition = {-20, -20};
  rt->sizeDelta = {200, 100};

  struct Case {
    int width, height;
    float scale;
  };
  // Halfway between fitting the width and fitting the height, on a log scale.
  for (Case c : {Case{1920, 1080, 1}, Case{2340, 1080, std::sqrt(2340.f / 1920)},
                 Case{2048, 1536, std::sqrt(2048.f / 1920 * 1536.f / 1080)}}) {
    // For 2340 x 1080 the width ratio is 1.21875 and the height ratio 1, so the scale is the root
    // of their product, about 1.104. The badge's top right corner sits 20 units in from the
    // screen's; its size of 200 x 100 puts its bottom left corner 220 and 120 units in, times the
    // scale.
    eng::Screen::Set({c.width, c.height, 300, {}});
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x * c.scale, c.width, 0.01f);
    float s = c.scale;
    ExpectRect(rt->screenRect(), {c.width - 220 * s, c.height - 120 * s, 200 * s, 100 * s},
               "top right badge");
  }
}

TEST_F(Layout, MatchChoosesBetweenWidthAndHeight) {
  EXPECT_NEAR(eng::Canvas::ScaleFactorFor({2340, 1080}, {1920, 1080}, 0), 2340.f / 1920, 1e-5f);
  EXPECT_NEAR(eng::Canvas::ScaleFactorFor({2340, 1080}, {1920, 1080}, 1), 1, 1e-5f);
  EXPECT_NEAR(eng::Canvas::ScaleFactorFor({2048, 1536}, {1920, 1080}, 1), 1536.f / 1080, 1e-5f);
}

TEST_F(Layout, AnchorsPivotAndSizeDeltaPlaceTheRectInItsParent) {
  auto* panel = Box("panel", {100, 100, 1000, 500});
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // canvas units
  };
  // The panel spans 100 to 1100 by 100 to 600, so its middle anchor is (600, 350), and a centred
  // 200 x 100 rect starts at (500, 300). Between stretched anchors sizeDelta adds to the anchored
  // span: 1000 - 40 gives 960 wide, with 20 left on either side.
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {500, 300, 200, 100}},
      {"pivot at a corner",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {10, 20},
       {200, 100},
       {610, 370, 200, 100}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -20},
       {120, 110, 960, 480}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 50}, {100, 105, 1000, 50}},
      {"right column", {1, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {100, 0}, {990, 100, 100, 500}},
  };
  for (const Case& c : cases) {
    auto* child = world.CreateObject(c.name, &panel->transform());
    auto* rt = child->AddComponent<eng::RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->canvasRect(), c.expected, c.name);
  }
}

TEST_F(Layout, ScaleAndRotationActAboutThePivot) {
  auto* box = Box("box", {100, 100, 200, 100});
  auto* rt = box->GetComponent<eng::RectTransform>();
  box->transform().SetLocalScale({2, 2, 1});
  ExpectRect(rt->canvasRect(), {100, 100, 400, 200}, "grows from its bottom left pivot");
  box->transform().SetLocalScale({1, 1, 1});
  // The scale is back at 1, so the turn acts alone. About (100, 100) it lays the 200 width upwards
  // and the 100 height to the left, giving x 0 to 100 and y 100 to 300. The point (250, 150) was
  // inside before the turn.
  box->transform().SetLocalEulerZ(90);
  ExpectRect(rt->canvasRect(), {0, 100, 100, 200}, "turned a quarter about the pivot");
  EXPECT_TRUE(rt->ContainsScreenPoint({50, 250}));
  EXPECT_FALSE(rt->ContainsScreenPoint({250, 150}));
}

}  // namespace
