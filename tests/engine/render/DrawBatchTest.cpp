/*
 * Checks that draws can be regrouped by texture without changing the picture. Small hand-made
 * frames pin the exact order BatchOrder returns, and random frames check the rules that order must
 * keep; both need only boxes and keys, no renderer. A painter fixture then renders one scene
 * twice, batched and flushed draw by draw, with a new render system each time, and compares the
 * bytes.
 */
#include "engine/render/DrawBatch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"

using eng::DrawBox;

namespace {

int kA, kB, kC;  // three textures, told apart by address
const void* const A = &kA;
const void* const B = &kB;
const void* const C = &kC;

DrawBox At(float x, float y, const void* key, float size = 10) {
  return {x, y, x + size, y + size, key};
}

// The expected order lists indices into boxes, first drawn first: {0, 2, 1, 3} turns A B A B into
// A A B B, one texture change between draws where there were three.
struct OrderCase {
  const char* what;
  std::vector<DrawBox> boxes;
  std::vector<int> order;
};

TEST(DrawBatch, GroupsTexturesOnlyPastDrawsTheyDoNotMeet) {
  const std::vector<OrderCase> cases = {
      {"apart: each texture's draws together",
       {At(0, 0, A), At(20, 0, B), At(40, 0, A), At(60, 0, B)},
       {0, 2, 1, 3}},
      {"a chain through B keeps its order", {At(0, 0, A), At(5, 0, B), At(10, 0, A)}, {0, 1, 2}},
      {"the last A may not pass the B it lies on",
       {At(0, 0, A), At(40, 0, B), At(45, 0, A)},
       {0, 1, 2}},
      {"but passes a B elsewhere",
       {At(0, 0, A), At(40, 0, B), At(80, 0, A), At(85, 0, B)},
       {0, 2, 1, 3}},
      {"touching edges count as meeting", {At(0, 0, A), At(10, 0, B), At(20, 0, A)}, {0, 1, 2}},
      {"plain colours (no texture) batch too",
       {At(0, 0, nullptr), At(20, 0, C), At(40, 0, nullptr)},
       {0, 2, 1}},
      {"nothing to draw", {}, {}},
  };
  for (const OrderCase& c : cases) EXPECT_EQ(eng::BatchOrder(c.boxes), c.order) << c.what;
}

// Any frame: the order is a permutation, every pair of draws that meet keeps its order, and
// the texture changes no more often than it did.
TEST(DrawBatch, RandomFramesKeepTheOrderOfEveryPairThatMeets) {
  // A fixed seed makes a failing frame come back on the next run.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0, 200), size(2, 60);
  std::uniform_int_distribution<int> texture(0, 3);
  const void* keys[] = {A, B, C, nullptr};
  int before = 0, after = 0;
  for (int frame = 0; frame < 300; ++frame) {
    std::vector<DrawBox> boxes;
    const int n = 1 + frame % 80;
    for (int i = 0; i < n; ++i)
      boxes.push_back(At(pos(rng), pos(rng), keys[texture(rng)], size(rng)));
    const std::vector<int> order = eng::BatchOrder(boxes);
    ASSERT_EQ(int(order.size()), n);
    // This is the inverse of order: place[i] is when box i is drawn. With n entries and no box
    // seen twice, none can be missing.
    std::vector<int> place(size_t(n), -1);
    for (int k = 0; k < n; ++k) {
      ASSERT_EQ(place[size_t(order[size_t(k)])], -1) << "drawn twice";
      place[size_t(order[size_t(k)])] = k;
    }
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        const DrawBox &a = boxes[size_t(i)], &b = boxes[size_t(j)];
        // Both ends are included, so boxes that only share an edge count as meeting, as in the
        // fixed case above.
        const bool meet = a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
        if (meet) {
          ASSERT_LT(place[size_t(i)], place[size_t(j)]) << "frame " << frame;
        }
      }
    }
    std::vector<int> asCame(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) asCame[size_t(i)] = i;
    const int changed = eng::KeyChanges(boxes, order), came = eng::KeyChanges(boxes, asCame);
    ASSERT_LE(changed, came);
    before += came;
    after += changed;
  }
  // The limit is on the sum over all frames, as a single crowded frame may offer nothing to
  // regroup.
  EXPECT_LT(after, before * 3 / 4) << "batching should save changes on scattered frames";
}

// A frame of half-transparent squares in three textures, crossing, turned and clipped, comes
// out the same pixel for pixel batched as drawn one by one as it came.
class PainterBatch : public ::testing::Test {
 protected:
  static constexpr int kSize = 96;

  SDL_Texture* Solid(eng::RenderSystem& render, Uint32 rgba) {
    SDL_Texture* t = SDL_CreateTexture(render.renderer(), SDL_PIXELFORMAT_RGBA8888,
                                       SDL_TEXTUREACCESS_STATIC, 4, 4);
    std::vector<Uint32> pixels(16, rgba);
    SDL_UpdateTexture(t, nullptr, pixels.data(), 16);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_.push_back(t);
    return t;
  }

  std::vector<Uint8> Frame(bool oneByOne, eng::Painter::FlushStats* stats) {
    eng::RenderSystem render(kSize, kSize);
    SDL_Texture* tex[] = {Solid(render, 0xff000099), Solid(render, 0x00ff00aa),
                          Solid(render, 0x2040ffcc)};
    eng::Painter& painter = render.painter();
    painter.Clear({0.1f, 0.1f, 0.1f, 1});
    for (int i = 0; i < 40; ++i) {
      eng::Quad q;
      q.center = {float((i * 37) % kSize), float((i * 53) % kSize)};
      q.size = {float(6 + (i * 7) % 30), float(6 + (i * 11) % 24)};
      q.angle = i % 5 == 0 ? float(i * 9) : 0;
      q.color = {1, 1, 1, i % 3 == 0 ? 0.7f : 1};
      // The clip is set before draw 3 and lifted before draw 5, so draws 3 and 4 are cut, then 10
      // and 11, and so on; batching has to keep each clip with its own draws.
      if (i % 7 == 3) painter.SetClip(eng::Rect{20, 10, 40, 50});
      if (i % 7 == 5) painter.SetClip(std::nullopt);
      painter.Draw(i % 9 == 4 ? nullptr : tex[i % 3], q);
      // Flushing after each draw leaves one draw in the queue at a time, so nothing can be
      // regrouped.
      if (oneByOne) painter.Flush();
    }
    painter.Flush();
    *stats = painter.lastFlush();
    eng::SurfacePtr shot = render.Capture();
    std::vector<Uint8> pixels;
    if (shot) {
      const auto* p = static_cast<const Uint8*>(shot->pixels);
      pixels.assign(p, p + shot->pitch * shot->h);
    }
    // The textures go while the render system that made them still exists, and the list is emptied
    // so that the second call does not destroy them again.
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    textures_.clear();
    return pixels;
  }

  std::vector<SDL_Texture*> textures_;
};

TEST_F(PainterBatch, ABatchedFrameIsThePictureOfTheDrawsInTheirOrder) {
  eng::Painter::FlushStats batched, single;
  const std::vector<Uint8> together = Frame(false, &batched);
  const std::vector<Uint8> apart = Frame(true, &single);
  ASSERT_FALSE(together.empty());
  ASSERT_EQ(together.size(), apart.size());
  size_t first = 0;
  while (first < together.size() && together[first] == apart[first]) ++first;
  // At 4 bytes a pixel and 96 pixels a row, byte 1000 is in pixel 250, which is x 58 in row 2.
  EXPECT_EQ(first, together.size())
      << "first pixel apart: x " << first / 4 % kSize << ", row " << first / 4 / kSize;
  EXPECT_EQ(batched.draws, 40);
  EXPECT_LT(batched.changesDrawn, batched.changesAsQueued);
}

}  // namespace
