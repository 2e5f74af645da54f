/*
 * Checks the frame-rate label: the smoothed frame time behind it, its text, its place and colour,
 * and the pixels it draws. The display smooths deltaTime on each frame while isDebug is set and
 * derives the label from that value. The tests compute the same smoothing in closed form and
 * compare. The screen is fixed at 1920 x 1080 before a display is built, since the label's size
 * and position follow from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../Scenes/GameWorld.h"
#include "Utils/FPSDisplay/FPSDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/FontLibrary.h"

namespace {

constexpr float kFrame = 1.f / 60;

// deltaTime after n frames of `frame` seconds, starting from 0.
float Smoothed(float frame, int n) {
  // Each frame closes a tenth of the gap to the real frame time, so 0.9 to the power n of it
  // remains: 0.1 of the frame time after one frame, 0.19 after two.
  return frame * (1 - std::pow(0.9f, float(n)));
}

class FPSDisplayTest : public testing::Test {
 protected:
  FPSDisplayTest() { eng::Screen::Set({1920, 1080, 96, {}}); }
  GameWorld g;
};

TEST_F(FPSDisplayTest, ShowsTheSmoothedFrameTimeInRedAtTheTopLeft) {
  BuildFPSDisplay(g.world);
  ASSERT_NE(FPSDisplay::Instance, nullptr);
  g.Frames(60);

  const FPSDisplay& fps = *FPSDisplay::Instance;
  EXPECT_NEAR(fps.deltaTime, Smoothed(kFrame, 60), 1e-6);
  ASSERT_TRUE(fps.label());
  const FPSDisplay::Label& label = *fps.label();
  EXPECT_EQ(label.text, FPSDisplay::LabelText(fps.deltaTime));
  EXPECT_EQ(label.fontSize, 43) << "1080 * 2 / 50, in whole pixels";
  // The rect starts at 1080 - 43 = 1037, so y counts upwards from the bottom of the screen.
  EXPECT_EQ(label.rect, (eng::Rect{0, 1080 - 43, 1920, 43}));
  EXPECT_EQ(label.color, (eng::Color{1, 0, 0, 1}));
}

TEST_F(FPSDisplayTest, LabelShowsMillisecondsToATenthAndWholeFramesPerSecond) {
  struct Case {
    float frame;
    const char* text;
  };
  // The frame rate is 1 divided by the frame time, so a time of 0 has to come out as a word and
  // not as a number.
  const Case cases[] = {
      {1.f / 60, "           FPS: 16.7 ms (60 fps)"}, {0.1f, "           FPS: 100.0 ms (10 fps)"},
      {0.00125f, "           FPS: 1.3 ms (800 fps)"},  // halves round away from zero
      {0.016f, "           FPS: 16.0 ms (63 fps)"},    // 62.4999962 reads as 62.50000
      {0, "           FPS: 0.0 ms (Infinity fps)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FPSDisplay::LabelText(c.frame), c.text) << c.frame;
}

TEST_F(FPSDisplayTest, SmoothsUnscaledTimeAndRestsWhenNotDebugging) {
  BuildFPSDisplay(g.world);
  FPSDisplay& fps = *FPSDisplay::Instance;
  // Scaled time would be 0 on each of these frames and leave deltaTime at 0.
  g.world.SetTimeScale(0);
  g.Frames(20, 1.f / 30);
  EXPECT_NEAR(fps.deltaTime, Smoothed(1.f / 30, 20), 1e-6) << "a paused game still shows frames";

  fps.isDebug = false;
  const float held = fps.deltaTime;
  g.Frames(5, kFrame);
  // Exact equality: switching isDebug off stops the smoothing itself and does not merely hide the
  // label.
  EXPECT_EQ(fps.deltaTime, held);
  EXPECT_FALSE(fps.label());
}

TEST_F(FPSDisplayTest, OnlyTheFirstCopySurvivesSceneLoads) {
  g.world.RegisterScene("SelectCarScene", [](eng::World& w) { BuildFPSDisplay(w); });
  g.world.LoadSceneNow("SelectCarScene");
  FPSDisplay* first = FPSDisplay::Instance;
  g.Frames(10);

  // Loading the same scene again builds a second display, which has to give way to the first.
  g.world.LoadSceneAsync("SelectCarScene");
  g.Frames(2);
  EXPECT_EQ(FPSDisplay::Instance, first);
  EXPECT_EQ(g.world.FindObjectsOfType<FPSDisplay>().size(), 1u);
  // The two extra frames lift the value from about 0.65 to 0.72 of the frame time. A fresh display
  // would have started again from 0.
  EXPECT_GT(first->deltaTime, Smoothed(kFrame, 10)) << "the survivor keeps smoothing";
}

TEST_F(FPSDisplayTest, DrawsRedTextOverTheTopBandOnly) {
  // Without a font no text could be drawn, and the pixel counts below would say nothing about the
  // label.
  ASSERT_FALSE(eng::FontLibrary::FontPath().empty());
  auto& render = g.world.AddSystem(std::make_unique<eng::RenderSystem>(1920, 1080));
  BuildFPSDisplay(g.world);
  g.Frames(3);

  eng::SurfacePtr shot = render.Capture();
  ASSERT_TRUE(shot);
  // Counts clearly red pixels in the left half of the given rows. A pixel is four bytes with red
  // first, and rows are found through the pitch because it may be larger than the width. Faint
  // edge pixels of the letters miss the thresholds.
  auto redRows = [&](int fromRow, int toRow) {
    int red = 0;
    for (int row = fromRow; row < toRow; ++row) {
      const auto* p = static_cast<const uint8_t*>(shot->pixels) + row * shot->pitch;
      for (int x = 0; x < 960; ++x, p += 4) red += p[0] > 200 && p[1] < 60 && p[2] < 60;
    }
    return red;
  };
  EXPECT_GT(redRows(0, 60), 100) << "rows from the top of the screen";
  // The label is 43 rows high, so rows from 120 down lie well clear of it.
  EXPECT_EQ(redRows(120, 1080), 0);
}

}  // namespace
