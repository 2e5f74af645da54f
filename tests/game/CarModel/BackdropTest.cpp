// The garage and road backdrops cover the view on every screen shape the game meets, at every
// zoom step the garage camera can reach (phones 4 to 7, tablets 5 to 10, in steps of 0.5; a
// tablet may be any shape). The road cameras stay within the same sizes.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "CarModelWorld.h"
#include "Content/Backdrops.h"

namespace {

using Content::Backdrops;

struct Shape {
  const char* name;
  float aspect;
};
constexpr Shape kShapes[] = {{"4:3", 4.f / 3},   {"3:2", 1.5f},     {"16:10", 1.6f},
                             {"16:9", 16.f / 9}, {"2:1", 2.f},      {"19.5:9", 19.5f / 9},
                             {"20:9", 20.f / 9}, {"21:9", 21.f / 9}};
constexpr float kSmallestSize = 4, kLargestSize = 10, kZoomStep = 0.5f;

std::vector<std::string> EveryBackdrop(const GameContent& content) {
  std::vector<std::string> files{Backdrops::kGarage};
  for (const auto& road : content.catalogue.levels)
    files.push_back(Backdrops::ForRoad(road->levelScene));
  return files;
}

struct BackdropCover : CarModelWorld {};

TEST_F(BackdropCover, EveryBackdropCoversEveryShapeAtEveryZoomStep) {
  for (const std::string& file : EveryBackdrop(content)) {
    const eng::SpritePtr art = Backdrops::Load(file);
    ASSERT_TRUE(art) << file;
    const eng::Vec2 size = art->size();
    for (const Shape& shape : kShapes)
      for (float s = kSmallestSize; s <= kLargestSize + 1e-3f; s += kZoomStep) {
        EXPECT_GE(size.x, 2 * s * shape.aspect) << file << " at " << shape.name << ", size " << s;
        EXPECT_GE(size.y, 2 * s) << file << " at " << shape.name << ", size " << s;
      }
  }
}

// The share of rows whose leftmost and rightmost pixels differ: a picture that repeats
// sideways has its two edges alike.
double EdgeMismatch(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return 1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  int differ = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    const Uint8 *left = row, *right = row + (s->w - 1) * 4;
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(left[c]) - int(right[c])) > 40) {
        ++differ;
        break;
      }
  }
  const double share = double(differ) / s->h;
  SDL_FreeSurface(s);
  return share;
}

TEST_F(BackdropCover, RoadBackdropsRepeatSidewaysWithoutASeam) {
  for (const auto& road : content.catalogue.levels) {
    const std::string file = Backdrops::ForRoad(road->levelScene);
    EXPECT_LT(EdgeMismatch((content.contentDir / file).string()), 0.01) << file;
  }
}

TEST_F(BackdropCover, RoadScenesNameTheirBackdropByTheme) {
  EXPECT_EQ(Backdrops::ForRoad("RoadMeadow"), "art/backgrounds/road_meadow_bg.svg");
  EXPECT_EQ(Backdrops::ForRoad("RoadMoon"), "art/backgrounds/road_moon_bg.svg");
  EXPECT_EQ(Backdrops::ForRoad("Snow"), "art/backgrounds/road_snow_bg.svg");
}

}  // namespace
