/*
 * Checks that a ScreenFit component calls its refit function when the screen size changes, and
 * that a menu backdrop uses this to keep covering the canvas. The screen is changed through the
 * global Screen::Set and noticed on a following frame.
 */
#include "Utils/ScreenFit.h"

#include <gtest/gtest.h>

#include "Scenes/MenuScreen.h"
#include "WidgetWorld.h"

namespace {

class ScreenFitTest : public widgets_test::WidgetWorld {};

TEST_F(ScreenFitTest, RefitsOnceForEachChangeOfTheScreenSize) {
  int refits = 0;
  auto* obj = game.world.CreateObject("Fitted");
  obj->AddComponent<Utils::ScreenFit>()->refit = [&refits] { ++refits; };
  game.Frames(3);
  EXPECT_EQ(refits, 0) << "sized by its builder for the screen it was made on";
  eng::Screen::Set({1280, 720, 96, {}});
  // Three frames for one change: the count of 1 shows that the refit is not repeated while the
  // size stays the same.
  game.Frames(3);
  EXPECT_EQ(refits, 1);
  eng::Screen::Set({900, 700, 96, {}});
  game.Frames(1);
  EXPECT_EQ(refits, 2);
}

TEST_F(ScreenFitTest, AMenuBackdropCoversAResizedWindow) {
  auto art = std::make_shared<eng::Sprite>();
  art->artSize = {1920, 1080};
  Builders::PlaceBackdrop(game.world, canvasObject->transform(), art);
  auto* canvas = canvasObject->GetComponent<eng::Canvas>();
  // The backdrop was placed last, so it is the last child of the canvas.
  auto* backdrop = canvasObject->transform().children().back();
  auto* rect = backdrop->object().GetComponent<eng::RectTransform>();
  // One window narrower than the 16:9 art, where the height decides the size, one wider, where the
  // width does, and one that matches it.
  for (eng::Vec2 window : {eng::Vec2{900, 700}, eng::Vec2{2400, 800}, eng::Vec2{1920, 1080}}) {
    eng::Screen::Set({int(window.x), int(window.y), 96, {}});
    game.Frames(1);
    const eng::Vec2 area = canvas->size();
    // The small allowance absorbs float rounding when a side fits exactly.
    EXPECT_GE(rect->sizeDelta.x + 1e-3f, area.x) << window.x << "x" << window.y;
    EXPECT_GE(rect->sizeDelta.y + 1e-3f, area.y) << window.x << "x" << window.y;
    EXPECT_NEAR(rect->sizeDelta.x / rect->sizeDelta.y, 1920.f / 1080, 1e-3f) << "proportions kept";
  }
}

}  // namespace
