// Art found opaque is copied without blending only where that leaves the picture as it was,
// and full-screen art at less than the screen's density still covers the screen to its edges.
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/ArtRasterizer.h"
#include "engine/render/RenderSystem.h"
#include "tests/TempPath.h"

namespace {

std::string WriteArt(const std::string& name, const std::string& shapes) {
  auto path = UniqueTempPath("painter_" + name + ".svg");
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>" << shapes
                      << "</svg>";
  return path.string();
}

TEST(OpaqueArt, OnlyArtWithEveryPixelOpaqueIsFoundOpaque) {
  struct Case {
    const char* what;
    std::string shapes;
    bool opaque;
  };
  const std::vector<Case> cases = {
      {"filled to the edges", "<rect width='20' height='20' fill='#208040'/>", true},
      {"a clear corner", "<rect x='1' width='19' height='20' fill='#208040'/>", false},
      {"only the last row clear", "<rect width='20' height='19' fill='#208040'/>", false},
      {"half see-through", "<rect width='20' height='20' fill='#208040' opacity='0.5'/>", false},
  };
  const auto folder = UniqueTempPath("painter_disk");
  auto disk = std::make_shared<eng::ArtRasterCache>(folder);
  for (const Case& c : cases) {
    const eng::ArtRasterizer::Job job{WriteArt("case", c.shapes), true, 20, 20};
    bool fromDisk = true;
    EXPECT_EQ(eng::ArtRasterizer::Produce(job, disk.get(), &fromDisk).opaque, c.opaque) << c.what;
    EXPECT_FALSE(fromDisk);
    EXPECT_EQ(eng::ArtRasterizer::Produce(job, disk.get(), &fromDisk).opaque, c.opaque)
        << c.what << ", from the disk cache";
    EXPECT_TRUE(fromDisk);
  }
}

class PainterPicture : public ::testing::Test {
 protected:
  static constexpr int kW = 100, kH = 50;
  static constexpr Uint32 kLeft = 0x2050e0ff, kRight = 0x30c040ff;  // RGBA8888

  // A texture w x h, its left half kLeft and its right half kRight.
  SDL_Texture* TwoHalves(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(render.renderer(), SDL_PIXELFORMAT_RGBA8888,
                                       SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> pixels(size_t(w * h));
    for (int i = 0; i < w * h; ++i) pixels[size_t(i)] = i % w < w / 2 ? kLeft : kRight;
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures.push_back(t);
    return t;
  }

  // 0xRRGGBB at (x, y), y up.
  uint32_t PixelAt(int x, int y) {
    if (!shot) shot = render.Capture();
    EXPECT_TRUE(shot);
    if (!shot) return 0;
    const auto* row = static_cast<const uint8_t*>(shot->pixels) + (shot->h - 1 - y) * shot->pitch;
    const uint8_t* p = row + x * 4;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }

  void TearDown() override {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  }

  eng::RenderSystem render{kW, kH};
  std::vector<SDL_Texture*> textures;
  eng::SurfacePtr shot;
};

TEST_F(PainterPicture, OpaqueArtStillFadesOverWhatIsUnderIt) {
  SDL_Texture* art = TwoHalves(40, 40);
  eng::MarkOpaque(art);
  eng::Painter& painter = render.painter();
  painter.Clear({1, 0, 0, 1});
  eng::Quad full, faded;
  full.center = {20, 25};
  full.size = {40, 40};
  faded = full;
  faded.center = {70, 25};
  faded.color.a = 0.5f;
  painter.Draw(art, full);
  painter.Draw(art, faded);
  EXPECT_EQ(PixelAt(10, 25), kLeft >> 8) << "at full alpha, the art as it is";
  const uint32_t mixed = PixelAt(60, 25);
  EXPECT_NEAR(int(mixed >> 16), (0xff + 0x20) / 2, 2) << "half the red under it: " << mixed;
  EXPECT_NEAR(int(mixed & 0xff), 0xe0 / 2, 2);
}

// Art at half the screen's density is stretched to a quad a pixel or two larger than the
// screen; whatever that quad is pulled in by, no edge row or column is left bare and the
// picture's middle stays in the middle.
TEST_F(PainterPicture, HalfDensityArtPastTheEdgesCoversTheScreen) {
  struct Case {
    const char* what;
    eng::Vec2 center, size;
  };
  const std::vector<Case> cases = {
      {"a pixel past each edge", {50, 25}, {102, 52}},
      {"two past the left, none past the right", {49, 25}, {102, 51}},
      {"well past the edges", {50, 25}, {130, 70}},
  };
  SDL_Texture* art = TwoHalves(kW / 2, kH / 2 + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shot.reset();
    eng::Painter& painter = render.painter();
    painter.Clear({0, 0, 0, 1});
    eng::Quad q;
    q.center = c.center;
    q.size = c.size;
    painter.Draw(art, q);
    for (int y : {0, kH / 2, kH - 1}) {
      EXPECT_EQ(PixelAt(0, y), kLeft >> 8) << "row " << y;
      EXPECT_EQ(PixelAt(kW - 1, y), kRight >> 8) << "row " << y;
    }
    EXPECT_EQ(PixelAt(kW / 2 - 3, kH / 2), kLeft >> 8);
    EXPECT_EQ(PixelAt(kW / 2 + 3, kH / 2), kRight >> 8);
  }
}

}  // namespace
