#include "engine/render/ArtRasterizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "RenderFixture.h"

namespace {

using Job = eng::ArtRasterizer::Job;
using Priority = eng::ArtRasterizer::Priority;

std::vector<std::string> Paths(const std::vector<Job>& jobs) {
  std::vector<std::string> out;
  for (const Job& j : jobs) out.push_back(j.path);
  return out;
}

TEST(ArtRasterizer, ArtAFrameDrawsIsRasterizedBeforeArtAskedForAhead) {
  eng::ArtRasterizer rasterizer(0, nullptr);  // stepped by hand
  const Job later1{render_test::WriteSvg("later1", 10, 10), true, 10, 10};
  const Job later2{render_test::WriteSvg("later2", 10, 10), true, 10, 10};
  const Job now{render_test::WriteSvg("now", 10, 10), true, 10, 10};
  rasterizer.Request(later1, Priority::Ahead);
  rasterizer.Request(later2, Priority::Ahead);
  rasterizer.Request(now, Priority::Drawn);
  rasterizer.Request(later2, Priority::Drawn);  // now drawn too: moves up
  while (rasterizer.RunNext()) {
  }
  EXPECT_EQ(Paths(rasterizer.finishedOrder()),
            (std::vector<std::string>{now.path, later2.path, later1.path}));
}

TEST(ArtRasterizer, WaitingForOneJobRunsNoArtAskedForAhead) {
  eng::ArtRasterizer rasterizer(0, nullptr);
  const Job ahead{render_test::WriteSvg("ahead", 10, 10), true, 10, 10};
  const Job drawn{render_test::WriteSvg("drawn", 20, 10), true, 20, 10};
  rasterizer.Request(ahead, Priority::Ahead);
  eng::SurfacePtr pixels = rasterizer.Wait(drawn).pixels;
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->w, 20);
  EXPECT_EQ(pixels->format->format, SDL_PIXELFORMAT_ARGB8888) << "the renderer's own layout";
  EXPECT_EQ(Paths(rasterizer.finishedOrder()), std::vector<std::string>{drawn.path});
  EXPECT_FALSE(rasterizer.Ready(ahead));
  EXPECT_FALSE(rasterizer.Take(ahead)) << "still queued";
  EXPECT_TRUE(rasterizer.RunNext());
  EXPECT_TRUE(rasterizer.Take(ahead));
}

TEST(ArtRasterizer, MissingArtIsAResultWithAReasonNotAHang) {
  eng::ArtRasterizer rasterizer(2, nullptr);
  eng::ArtRasterizer::Result r = rasterizer.Wait({"/nonexistent/art.svg", true, 10, 10});
  EXPECT_EQ(r.pixels, nullptr);
  EXPECT_FALSE(r.error.empty());
}

// SDL_image's SVG loader is used from several threads at once: what the workers make must be
// byte for byte what one thread makes, for every piece of the game's art.
TEST(ArtRasterizer, WorkersMakeTheSamePixelsAsOneThread) {
  const char* content = std::getenv("BB_CONTENT_DIR");
  ASSERT_TRUE(content) << "set by the test registration";
  std::vector<Job> jobs;
  for (const auto& e : std::filesystem::recursive_directory_iterator(content))
    if (e.path().extension() == ".svg")
      for (int h : {33, 180}) jobs.push_back({e.path().string(), true, h * 3 / 2, h});
  ASSERT_GT(jobs.size(), 40u);
  eng::ArtRasterizer rasterizer(6, nullptr);
  for (const Job& j : jobs) rasterizer.Request(j, Priority::Ahead);
  for (const Job& j : jobs) {
    SCOPED_TRACE(j.path);
    eng::SurfacePtr parallel = rasterizer.Wait(j).pixels;
    eng::SurfacePtr serial = eng::ArtRasterizer::Produce(j, nullptr).pixels;
    ASSERT_TRUE(parallel && serial);
    ASSERT_EQ(parallel->h, serial->h);
    ASSERT_EQ(parallel->pitch, serial->pitch);
    EXPECT_EQ(std::memcmp(parallel->pixels, serial->pixels, size_t(serial->pitch) * serial->h), 0);
  }
}

}  // namespace
