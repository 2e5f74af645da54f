// The texture cache across frames and scenes: art in use is not let go, art of a scene left
// behind is, before the next scene's art is made.
#include "RenderFixture.h"
#include "engine/render/TextureCache.h"

namespace {

class TextureCacheInUse : public render_test::RenderFixture {
 protected:
  eng::SpritePtr Art(const std::string& name) {
    return eng::Sprite::Load(render_test::WriteSvg(name, 100, 100));
  }
  eng::TextureCache& cache = render->textures();
};

// Overlays draw after the world's new art has been made: art the last frame drew (a road's
// buttons and gauges) must still be there when the overlay asks for it, not be made again
// every time something new comes into view.
TEST_F(TextureCacheInUse, ArtDrawnLastFrameIsNotLetGoForArtArrivingEarlierInTheFrame) {
  eng::SpritePtr hud[] = {Art("gauge"), Art("button")},
                 arriving[] = {Art("coin"), Art("tree"), Art("cloud")};
  cache.SetBudget(2 * 10 * 10 * 4);  // the two overlay pictures, drawn ten pixels high
  for (const auto& art : hud) cache.Get(*art, 10);
  cache.EndFrame();
  for (const auto& next : arriving) {
    cache.Get(*next, 10);
    for (const auto& art : hud) cache.Get(*art, 10);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.rasterizer().counts().rasterized, 5) << "each picture made once";
  for (const auto& art : hud) EXPECT_EQ(cache.CachedHeight(art->path), 10);
  EXPECT_EQ(cache.CachedHeight(arriving[0]->path), 0) << "out of view the longest: let go";
}

// A scene change: what the scene left behind drew and the next one does not goes before the
// next one's art is made, however roomy the budget; art both draw stays as it is.
TEST_F(TextureCacheInUse, TheSceneLeftBehindLetsGoOfItsArtBeforeTheNextOnesIsMade) {
  eng::SpritePtr shared = Art("shared"), next = Art("next");
  eng::SpritePtr old = Art("old");
  AddSquare("old", {1, 1, 1, 1}, {-2, 0, 0})->sprite = old;
  AddSquare("shared", {1, 1, 1, 1}, {2, 0, 0})->sprite = shared;
  const std::string oldPath = old->path;
  world.RegisterScene("next", [&](eng::World& w) {
    auto* cam = w.CreateObject("camera")->AddComponent<eng::Camera>();
    cam->orthographicSize = 5;
    for (const auto& art : {shared, next}) {
      auto* obj = w.CreateObject(art == next ? "next" : "shared");
      obj->transform().SetLocalPosition({art == next ? -2.f : 2.f, 0, 0});
      obj->AddComponent<eng::SpriteRenderer>()->sprite = art;
    }
  });
  world.Step();
  world.Step();
  ASSERT_EQ(cache.CachedHeight(oldPath), 10);
  world.LoadSceneNow("next");
  world.Step();
  EXPECT_EQ(cache.CachedHeight(oldPath), 0) << "left behind: gone, though the budget had room";
  EXPECT_EQ(cache.CachedHeight(next->path), 10);
  EXPECT_EQ(cache.CachedHeight(shared->path), 10);
  EXPECT_EQ(cache.rasterizer().counts().rasterized, 3) << "the shared art is not made again";
  EXPECT_EQ(cache.textureBytes(), 800u);
}

// Art asked for ahead of need and never drawn is not kept (nor made) once its scene is gone.
TEST_F(TextureCacheInUse, ArtAskedForAheadIsDroppedWithTheSceneThatAskedForIt) {
  cache.SetRasterizer(std::make_unique<eng::ArtRasterizer>(0, nullptr));
  eng::SpritePtr ahead = Art("ahead");
  cache.Prefetch(*ahead, 10);
  cache.LeaveScene();
  EXPECT_FALSE(cache.rasterizer().RunNext()) << "nothing queued any more";
  EXPECT_EQ(cache.rasterizer().counts().rasterized, 0);
}

}  // namespace
