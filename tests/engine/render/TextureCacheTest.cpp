#include "engine/render/TextureCache.h"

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

TEST(TextureCache, MissingArtLoadsAsNone) {
  EXPECT_EQ(eng::Sprite::Load("/nonexistent/art.svg"), nullptr);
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

}  // namespace
