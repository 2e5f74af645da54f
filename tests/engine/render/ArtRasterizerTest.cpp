#include "engine/render/ArtRasterizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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

namespace {

// Large art is rasterized in bands of rows, each framed anew. SDL_image's rasterizer steps each
// edge from row to row and its rounding drifts by up to a pixel over a long edge; a band starts
// its edges afresh, so an edge may land a pixel from where the whole picture puts it (and as
// often nearer the true line); and an edge lying on one of its five sample lines a row may
// fall either side of it (a fifth of the coverage). Anything more (a band framed a row off, a
// seam) shows as whole rows or many pixels that differ by more.
TEST(ArtRasterizer, ArtRasterizedInBandsIsThePictureRasterizedWhole) {
  const std::filesystem::path content = std::getenv("BB_CONTENT_DIR");
  ASSERT_FALSE(content.empty());
  for (const char* file :
       {"art/backgrounds/menu_bg.svg", "art/backgrounds/garage_bg.svg", "art/ui/loading_bg.svg",
        "art/figure/torso.svg", "art/parts/body_buggy.svg"}) {
    std::ifstream in(content / file, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    SCOPED_TRACE(file);
    eng::SurfacePtr whole = eng::ArtRasterizer::RasterizeSvg(text, 2341, 1317, 1);
    eng::SurfacePtr banded = eng::ArtRasterizer::RasterizeSvg(text, 2341, 1317, 6);
    ASSERT_TRUE(whole && banded);
    ASSERT_EQ(banded->w, whole->w);
    ASSERT_EQ(banded->h, whole->h);
    ASSERT_EQ(banded->format->format, whole->format->format);
    const int rowBytes = whole->w * 4, kSubsampleStep = 255 / 5 + 1;
    long differing = 0;
    int worstRow = 0;
    for (int y = 0; y < whole->h; ++y) {
      const auto* a = static_cast<const uint8_t*>(whole->pixels) + y * whole->pitch;
      const auto* b = static_cast<const uint8_t*>(banded->pixels) + y * banded->pitch;
      int inRow = 0;
      for (int x = 0; x < rowBytes; ++x) inRow += std::abs(int(a[x]) - int(b[x])) > kSubsampleStep;
      differing += inRow;
      worstRow = std::max(worstRow, inRow);
    }
    EXPECT_LE(differing, long(rowBytes) * whole->h / 200) << "at most half a percent";
    EXPECT_LE(worstRow, rowBytes / 20) << "no row much unlike its twin";
  }
}

}  // namespace

namespace {

// Drawings measured against their frame cannot be cut into bands: they are rasterized whole.
TEST(ArtRasterizer, ArtMeasuredAgainstItsFrameIsRasterizedWhole) {
  const std::string head =
      "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='300' viewBox='0 0 400 300'";
  const std::string bodies[] = {
      "><rect x='10' y='10%' width='50%' height='80%' fill='#f80'/></svg>",
      "><defs><linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='0' "
      "y2='300'><stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/>"
      "</linearGradient></defs><rect width='400' height='300' fill='url(#g)'/></svg>",
      " preserveAspectRatio='xMinYMin slice'><circle cx='200' cy='150' r='140' fill='#0a0'/></svg>",
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    const std::string text = head + body;
    eng::SurfacePtr whole = eng::ArtRasterizer::RasterizeSvg(text, 1600, 1200, 1);
    eng::SurfacePtr banded = eng::ArtRasterizer::RasterizeSvg(text, 1600, 1200, 6);
    ASSERT_TRUE(whole && banded);
    ASSERT_EQ(whole->h, banded->h);
    EXPECT_EQ(std::memcmp(whole->pixels, banded->pixels, size_t(whole->pitch) * whole->h), 0);
  }
}

}  // namespace
