#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include "RenderFixture.h"

namespace {

TEST(TextureCache, SvgIsRasterizedAtTheRequestedHeightKeepingItsAspect) {
  auto sprite = eng::Sprite::Load(render_test::WriteSvg("wide", 300, 100));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->artSize.x, 300);
  EXPECT_TRUE(sprite->isVector);
  for (int height : {37, 250}) {
    eng::SurfacePtr s = eng::TextureCache::Rasterize(*sprite, height);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->h, height);
    EXPECT_EQ(s->w, height * 3);
  }
}

// The size is read off the root element when it is plain pixels, and left to the loader
// otherwise: either way it is the size the loader itself gives the art.
TEST(TextureCache, ArtSizeIsTheLoadersWhetherReadOffTheTagOrNot) {
  const char* roots[] = {
      "width='300' height='100'",
      "width=\"300px\" height=\"100px\"",
      "stroke-width='7' width='300' line-height='9' height='100'",
      "\n  width='300'\n  height='100'",
      "width='1in' height='0.5in'",
      "width='300.5' height='100'",
      "viewBox='0 0 120 60'",
      "width='50%' height='100' viewBox='0 0 120 60'",
  };
  for (const char* root : roots) {
    SCOPED_TRACE(root);
    auto path = UniqueTempPath("root.svg");
    std::ofstream(path) << "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' " << root
                        << "><rect width='10' height='10' fill='#fff'/></svg>";
    auto sprite = eng::Sprite::Load(path.string());
    ASSERT_TRUE(sprite);
    eng::SurfacePtr loaded(IMG_Load(path.c_str()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(sprite->artSize.x, float(loaded->w));
    EXPECT_EQ(sprite->artSize.y, float(loaded->h));
  }
}

TEST(TextureCache, MissingArtLoadsAsNone) {
  EXPECT_EQ(eng::Sprite::Load("/nonexistent/art.svg"), nullptr);
}

// Art past the bounds is refused before any raster is made, however it is drawn later: as a
// sprite, or by the rasterizer reading the file anew (a file changed after its sprite loaded).
TEST(TextureCache, ArtDeclaringTooManyPixelsOrElementsLoadsAsNone) {
  const std::string root = "<svg xmlns='http://www.w3.org/2000/svg' ";
  std::string paths;
  for (int i = 0; i < 20001; ++i) paths += "<path d='M0 0h1v1z'/>";
  const std::pair<std::string, std::string> cases[] = {
      {root + "width='100000' height='100000'><rect width='10' height='10'/></svg>",
       "declares 100000 x 100000 pixels, more than 8192 a side"},
      {root + "width='8193' height='10'><rect width='10' height='10'/></svg>",
       "declares 8193 x 10 pixels, more than 8192 a side"},
      {root + "width='100000mm' height='10mm'><rect width='10' height='10'/></svg>",
       "declares a side of 377953 pixels, more than 8192 a side"},
      {root + "width='9000' height='100%' viewBox='0 0 10 10'><rect/></svg>",
       "declares a side of 9000 pixels, more than 8192 a side"},
      {root + "viewBox='0 0 10 1e39'><rect width='10' height='10'/></svg>",
       "declares a side that is not a number"},
      {root + "width='10000000000' height='10'><rect/></svg>",
       "declares a side of 10000000000 pixels, more than 8192 a side"},
      {root + "><rect width='100000' height='100000'/></svg>",
       "states neither its size nor a viewBox"},
      {root + "width='100' height='100'>" + paths + "</svg>", "more than 20000 elements"},
      {root + "width='100' height='100'><!--" + std::string(1 << 20, ' ') + "--></svg>",
       "larger than 1048576 bytes"},
  };
  const std::string small = root + "width='10' height='10'><rect width='10' height='10'/></svg>";
  for (const auto& [text, reason] : cases) {
    auto path = UniqueTempPath("big.svg");
    std::ofstream(path) << text;
    EXPECT_EQ(eng::Sprite::Load(path.string()), nullptr) << reason;
    std::ofstream(path) << small;
    auto sprite = eng::Sprite::Load(path.string());
    ASSERT_TRUE(sprite);
    std::ofstream(path) << text;
    auto drawn = eng::ArtRasterizer::Produce(eng::TextureCache::JobFor(*sprite, 10), nullptr);
    EXPECT_FALSE(drawn.pixels) << reason;
    EXPECT_EQ(drawn.error, reason);
  }
  auto path = UniqueTempPath("fits.svg");
  std::ofstream(path) << root + "width='8192' height='10'><rect width='10' height='10'/></svg>";
  EXPECT_NE(eng::Sprite::Load(path.string()), nullptr) << "at the bound";
}

class TextureCacheZoom : public render_test::RenderFixture {};

TEST_F(TextureCacheZoom, ZoomingInRasterizesAgainButZoomingOutKeepsTheSharpCopy) {
  AddSquare("box", {1, 1, 1, 1}, {0, 0, 0});
  world.Step();
  int atStart = render->textures().CachedHeight(square->path);
  EXPECT_EQ(atStart, 10) << "drawn 10 pixels high: rasterized at exactly that";

  camera->orthographicSize = 5.f / 1.1f;  // a little larger on screen: the copy is enough
  world.Step();
  EXPECT_EQ(render->textures().CachedHeight(square->path), atStart);

  camera->orthographicSize = 0.5f;  // ten times larger
  world.Step();
  int zoomed = render->textures().CachedHeight(square->path);
  EXPECT_GE(zoomed, 100);

  camera->orthographicSize = 5;
  world.Step();
  EXPECT_EQ(render->textures().CachedHeight(square->path), zoomed);
}

// Drawn smaller than their texture, two squares side by side at any fraction of a pixel
// still meet: no pixel of the background shows between them.
TEST_F(TextureCacheZoom, ScaledQuadsThatShareAnEdgeLeaveNoGapBetweenThem) {
  AddSquare("left", {1, 1, 1, 1}, {-0.5f, 0, 0});
  AddSquare("right", {1, 1, 1, 1}, {0.5f, 0, 0});
  camera->orthographicSize = 0.5f;  // rasterized 100 pixels high: the sharp copy is kept
  world.Step();
  camera->orthographicSize = 5 / 1.037f;  // drawn about 10.4 pixels: scaled down
  for (float shift : {0.f, 0.013f, 0.029f, 0.041f, 0.067f, 0.083f}) {
    SCOPED_TRACE(shift);
    camera->transform().SetPosition({shift, 0, 0});
    int first = -1, last = -1;
    for (int x = 20; x < 80; ++x) {
      if (PixelAt(x, 50) != 0xffffff) continue;
      if (first < 0) first = x;
      last = x;
    }
    ASSERT_GE(first, 0);
    for (int x = first; x <= last; ++x) EXPECT_EQ(PixelAt(x, 50), 0xffffffu) << "x " << x;
  }
}

// A sprite drawn at half the screen's density is rasterized at half the height it is drawn at.
TEST_F(TextureCacheZoom, ASpriteAtHalfDensityHasAQuarterOfThePixels) {
  eng::SpriteRenderer* far = AddSquare("far", {1, 1, 1, 1}, {0, 0, 0});
  far->sprite = eng::Sprite::Load(render_test::WriteSvg("far", 100, 100));
  far->density = 0.5f;
  camera->orthographicSize = 0.5f;  // drawn 100 pixels high
  world.Step();
  EXPECT_EQ(render->textures().CachedHeight(far->sprite->path), 50);
  EXPECT_EQ(render->textures().textureBytes(), 50u * 50 * 4);
}

// Art drawn wider than the largest texture is rasterized at the largest it can be, once: the
// next frames draw that copy instead of asking for the height they draw at again.
TEST_F(TextureCacheZoom, ArtDrawnPastTheLargestTextureIsRasterizedOnce) {
  eng::SpriteRenderer* wide = AddSquare("wide", {1, 1, 1, 1}, {0, 0, 0});
  wide->sprite = eng::Sprite::Load(render_test::WriteSvg("wide", 4000, 10));  // 400 to 1
  camera->orthographicSize = 0.05f;  // drawn 100 pixels high, 40,000 wide
  for (int frame = 0; frame < 3; ++frame) world.Step();
  auto& cache = render->textures();
  EXPECT_EQ(cache.rasterizer().counts().rasterized, 1);
  const int tallest = cache.maxSide() / 400;
  EXPECT_NEAR(cache.CachedHeight(wide->sprite->path), tallest, 2);
}

// Over its budget the cache lets go of art the frame does not draw, the longest unused first;
// art the frame draws stays even when that alone is over the budget.
TEST_F(TextureCacheZoom, OverItsBudgetArtNotDrawnInTheFrameGoesLongestUnusedFirst) {
  eng::SpriteRenderer* r[3];
  const char* names[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    r[i] = AddSquare(names[i], {1, 1, 1, 1}, {-3.f + 3.f * i, 0, 0});
    r[i]->sprite = eng::Sprite::Load(render_test::WriteSvg(names[i], 100, 100));
  }
  auto& cache = render->textures();
  cache.SetBudget(2 * 10 * 10 * 4);  // two of the squares, drawn ten pixels high
  r[2]->object().SetActive(false);
  world.Step();
  r[0]->object().SetActive(false);
  world.Step();
  r[1]->object().SetActive(false);
  world.Step();
  EXPECT_EQ(cache.textureBytes(), 800u) << "nothing new: nothing let go";
  r[2]->object().SetActive(true);
  world.Step();
  EXPECT_EQ(cache.CachedHeight(r[0]->sprite->path), 0) << "unused the longest";
  EXPECT_EQ(cache.CachedHeight(r[1]->sprite->path), 10);
  EXPECT_EQ(cache.CachedHeight(r[2]->sprite->path), 10);
  for (auto* each : r) each->object().SetActive(true);
  world.Step();
  for (auto* each : r) EXPECT_EQ(cache.CachedHeight(each->sprite->path), 10);
  EXPECT_EQ(cache.textureBytes(), 1200u);
}

}  // namespace

namespace {

// A frame waits for the art it draws and for nothing else: the art just off screen is queued
// behind it and stays queued when the rasterizer has no workers to run it.
class TextureCacheOrder : public render_test::RenderFixture {
 protected:
  TextureCacheOrder() {
    auto stepped = std::make_unique<eng::ArtRasterizer>(0, nullptr);
    rasterizer = stepped.get();
    render->textures().SetRasterizer(std::move(stepped));
  }
  eng::ArtRasterizer* rasterizer;
};

TEST_F(TextureCacheOrder, TheFrameWaitsOnlyForTheArtItDrawsAndTheRestFollows) {
  auto next = eng::Sprite::Load(render_test::WriteSvg("next_card", 100, 100, "#00ff00"));
  AddSquare("shown", {1, 1, 1, 1}, {0, 0, 0});
  auto* offscreen = AddSquare("next", {1, 1, 1, 1}, {12, 0, 0});  // one screen to the right
  offscreen->sprite = next;
  world.Step();
  EXPECT_EQ(render->textures().CachedHeight(square->path), 10) << "drawn in this very frame";
  EXPECT_EQ(render->textures().CachedHeight(next->path), 0);
  ASSERT_EQ(rasterizer->finishedOrder().size(), 1u) << "the frame did not wait for the next card";
  EXPECT_EQ(rasterizer->finishedOrder()[0].path, square->path);

  EXPECT_TRUE(rasterizer->RunNext()) << "the next card's art was asked for ahead";
  offscreen->transform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(PixelAt(50, 50), 0x00ff00u) << "scrolled in: drawn with the art made ahead";
  EXPECT_EQ(rasterizer->counts().rasterized, 2) << "not rasterized a second time";
}

TEST_F(TextureCacheOrder, ArtAskedAheadAtTooSmallASizeGivesWayToTheSizeDrawn) {
  render->textures().Prefetch(*square, 10);
  ASSERT_NE(render->textures().Get(*square, 100), nullptr);
  EXPECT_EQ(render->textures().CachedHeight(square->path), 100);
  EXPECT_FALSE(rasterizer->RunNext()) << "the small one was dropped, not left to run";
  ASSERT_EQ(rasterizer->finishedOrder().size(), 1u);
  EXPECT_EQ(rasterizer->finishedOrder()[0].height, 100);
}

struct HalfGreenQuad : eng::DrawSource {
  SDL_Texture* texture = nullptr;
  void SubmitDrawItems(eng::DrawList& list) override {
    eng::DrawItem item;
    item.texture = texture;
    item.local = {-5, -5, 10, 10};
    item.color = {0, 1, 0, 0.5f};
    list.Add(item, 0, 1, 0);
  }
};

// A frame whose art was missing is drawn a second time: what the first pass drew must not be
// blended twice, even under a camera that does not clear.
TEST_F(TextureCacheOrder, AFrameDrawnAgainForItsArtBlendsEverythingOnce) {
  camera->clearBackground = false;
  auto white = eng::Sprite::Load(render_test::WriteSvg("white", 10, 10));
  HalfGreenQuad half;
  half.texture = render->textures().Get(*white, 10);  // there before the frame
  ASSERT_TRUE(half.texture);
  render->AddDrawSource(&half);
  AddSquare("box", {1, 0, 0, 1}, {3, 3, 0});  // missing: the frame is drawn twice
  const uint32_t pixel = PixelAt(20, 20);
  render->RemoveDrawSource(&half);
  EXPECT_EQ(render->textures().CachedHeight(square->path), 10) << "the frame waited for its art";
  EXPECT_EQ(pixel, 0x008000u) << "half green over black, once";
}

TEST_F(TextureCacheZoom, WarmCacheDrawsTheSamePixelsWithoutRasterizing) {
  auto folder = UniqueTempPath("texture-cache-warm");
  std::filesystem::remove_all(folder);
  auto disk = std::make_shared<eng::ArtRasterCache>(folder);
  AddSquare("box", {1, 0.5f, 0, 1}, {0, 0, 0});
  render->textures().SetRasterizer(std::make_unique<eng::ArtRasterizer>(2, disk));
  const uint32_t cold = PixelAt(50, 50);
  EXPECT_EQ(render->textures().rasterizer().counts().rasterized, 1);

  render->textures().Clear();
  render->textures().SetRasterizer(std::make_unique<eng::ArtRasterizer>(2, disk));
  EXPECT_EQ(PixelAt(50, 50), cold);
  EXPECT_EQ(render->textures().rasterizer().counts().fromDisk, 1);
  EXPECT_EQ(render->textures().rasterizer().counts().rasterized, 0);
}

}  // namespace
