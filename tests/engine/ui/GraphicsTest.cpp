/*
 * Renders small UI scenes at 1920 x 1080, reads the captured pixels back and compares colours or
 * positions. PixelAt draws the world anew for each sample, so a property changed between two
 * samples shows without a world step. Test coordinates count y up from the bottom, while the
 * capture's rows run from the top, so reads flip y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace {

class Graphics : public ui_test::UiFixture {
 protected:
  Graphics() { render = &world.AddSystem(std::make_unique<eng::RenderSystem>(1920, 1080)); }
  uint32_t PixelAt(int x, int y) {
    render->Draw(world);
    eng::SurfacePtr shot = render->Capture();
    // With 1080 rows, y = 0 reads row 1079. The row step is pitch rather than width * 4, because a
    // surface may pad its rows. The fourth byte is left out, so the result reads as 0xRRGGBB.
    const auto* p =
        static_cast<const uint8_t*>(shot->pixels) + (shot->h - 1 - y) * shot->pitch + x * 4;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  eng::RenderSystem* render;
};

TEST_F(Graphics, ImagesDrawOverTheWorldInHierarchyOrder) {
  auto* cam = world.CreateObject("cam")->AddComponent<eng::Camera>();
  cam->backgroundColor = {0, 0, 1, 1};
  Box("back", {100, 100, 200, 200}, nullptr, {1, 0, 0, 1});
  Box("front", {150, 150, 200, 200}, nullptr, {0, 1, 0, 1});
  EXPECT_EQ(PixelAt(120, 120), 0xff0000u);
  EXPECT_EQ(PixelAt(200, 200), 0x00ff00u);
  EXPECT_EQ(PixelAt(50, 50), 0x0000ffu);
}

TEST_F(Graphics, FilledImageShowsItsFillAmountFromItsOrigin) {
  auto* bar = Box("bar", {0, 0, 400, 100}, nullptr, {1, 0, 0, 1});
  auto* image = bar->GetComponent<eng::Image>();
  image->type = eng::Image::Type::Filled;
  // Half of 400 pixels is filled: x 0 to 200 at first, and 200 to 400 once fillOrigin is 1.
  image->fillAmount = 0.5f;
  EXPECT_EQ(PixelAt(100, 50), 0xff0000u);
  EXPECT_EQ(PixelAt(300, 50), 0x000000u);
  image->fillOrigin = 1;
  EXPECT_EQ(PixelAt(100, 50), 0x000000u);
  EXPECT_EQ(PixelAt(300, 50), 0xff0000u);
}

TEST_F(Graphics, RectMaskClipsWhatLiesBelowIt) {
  auto* view = Box("view", {100, 100, 200, 200}, nullptr, {0, 0, 0, 0});
  view->AddComponent<eng::RectMask2D>();
  // Placed from the view's corner at 100, this spans x -300 to 700, so x = 350 is inside it but
  // past the view's right edge at 300.
  Box("wide", {-400, 0, 1000, 200}, view, {0, 1, 0, 1});
  EXPECT_EQ(PixelAt(150, 150), 0x00ff00u);
  EXPECT_EQ(PixelAt(350, 150), 0x000000u);
  EXPECT_EQ(events->RaycastUi({350, 150}), nullptr) << "clipped parts catch no pointer";
}

TEST_F(Graphics, OutlinedTextDrawsInsideItsRect) {
  ASSERT_FALSE(eng::FontLibrary::FontPath().empty());
  auto* label = Box("label", {100, 100, 600, 200});
  label->GetComponent<eng::Image>()->SetEnabled(false);
  auto* text = label->AddComponent<eng::Text>();
  text->text = "Bolt Buggies";
  text->fontSize = 80;
  text->color = {1, 1, 0, 1};
  text->outlineWidth = 6;
  text->alignment = eng::TextAnchor::LowerLeft;
  render->Draw(world);
  eng::Vec2 size = text->preferredSize();
  EXPECT_GT(size.x, 300);
  EXPECT_GT(size.y, 60);

  eng::SurfacePtr shot = render->Capture();
  int yellow = 0;
  for (int y = 0; y < 1080; ++y)
    for (int x = 0; x < 1920; ++x) {
      const auto* p = static_cast<const uint8_t*>(shot->pixels) + (1079 - y) * shot->pitch + x * 4;
      bool inside = x >= 100 && x < 700 && y >= 100 && y < 300;
      if (p[0] > 200 && p[1] > 200 && p[2] < 50) {
        ++yellow;
        EXPECT_TRUE(inside) << x << "," << y;
      }
    }
  // The position check runs on yellow pixels alone, so this count keeps a blank capture from
  // passing.
  EXPECT_GT(yellow, 2000);
}

}  // namespace
