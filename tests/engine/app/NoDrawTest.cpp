/*
 * Runs an app headless, once with drawing off and once with it on, and sets the render system's
 * count of drawn frames against the world's count of frames. The helper writes a script file,
 * hands it over through the options and returns both counters. The screenshot is then read back
 * from disk to check its size and colour.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/TempPath.h"

namespace {

struct Outcome {
  uint64_t drawnFrames = 0;
  uint64_t frames = 0;
};

// Runs 60 headless frames of a scene holding only a red-cleared camera, with a screenshot
// scripted at half a second.
Outcome RunWithScreenshot(bool noDraw, const std::string& shot) {
  const auto script = UniqueTempPath(noDraw ? "nodraw.txt" : "draw.txt");
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before the app is built.
  std::ofstream(script) << "# half a second in\n0.50 screenshot " << shot << "\n";
  eng::AppOptions options;
  options.headless = true;
  options.noDraw = noDraw;
  options.frames = 60;
  options.screen = std::pair{64, 48};
  options.script = script.string();
  eng::App app(options, {"test"});
  const int code = app.Run(
      [](eng::World& world) {
        world.RegisterScene("Red", [](eng::World& w) {
          w.CreateObject("camera")->AddComponent<eng::Camera>()->backgroundColor = {1, 0, 0, 1};
        });
      },
      "Red");
  EXPECT_EQ(code, 0);
  return {app.world().GetSystem<eng::RenderSystem>()->drawnFrames(), app.world().frameCount()};
}

TEST(NoDraw, SkipsDrawingButStillWritesTheRequestedScreenshot) {
  const auto shot = UniqueTempPath("nodraw/shot.png");
  const Outcome run = RunWithScreenshot(true, shot.string());
  EXPECT_EQ(run.frames, 60u);
  // The single drawn frame is the one the screenshot needs; the other 59 are stepped without
  // drawing.
  EXPECT_EQ(run.drawnFrames, 1u);

  eng::SurfacePtr image(IMG_Load(shot.string().c_str()));
  ASSERT_TRUE(image) << IMG_GetError();
  EXPECT_EQ(image->w, 64);
  eng::SurfacePtr rgba(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGBA32, 0));
  // Points at row 20, column 30: rows are pitch bytes apart, which may exceed 64 * 4, and each
  // RGBA32 pixel takes 4 bytes in the order red, green, blue, alpha.
  const auto* p = static_cast<const uint8_t*>(rgba->pixels) + 20 * rgba->pitch + 30 * 4;
  EXPECT_EQ(p[0], 255);  // the camera's red, not an undrawn black frame
  EXPECT_EQ(p[1], 0);
}

TEST(NoDraw, WithoutItEveryFrameIsDrawn) {
  const Outcome run = RunWithScreenshot(false, UniqueTempPath("draw/shot.png").string());
  EXPECT_EQ(run.drawnFrames, 60u);
}

}  // namespace
