#include "RoadMap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ground/SplineGround.h"

namespace {

using eng::Color;
using eng::Vec2;

// A flat meadow from x 0 to 40 with a gap (a dead zone) in the middle of a second piece.
const char* kRoad = R"({
  "sky": "#88ccff",
  "start": [2, 1],
  "finish": [36, 0],
  "ground": [
    {"surface": "grass", "points": [[0, 0], [20, 0]]},
    {"surface": "sand", "points": [[24, 0], [40, 0]], "top": "#ff00ff"}
  ],
  "deadZones": [{"center": [22, -4], "size": [4, 2]}],
  "respawnPoints": [[10, 1], [30, 1]],
  "objects": [{"kind": "coin", "at": [15, 2]}, {"kind": "fuel", "at": [28, 2]}]
})";

class RoadMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto parsed = Road::Data::ParseRoad(nlohmann::json::parse(kRoad), "roads/Test.json");
    ASSERT_TRUE(std::holds_alternative<Road::Data::RoadDef>(parsed))
        << std::get<Road::Data::RoadError>(parsed).message;
    road = std::get<Road::Data::RoadDef>(parsed);
    RoadMap::Options options;
    options.pixelsPerUnit = 10;
    map = RoadMap::Render(road, options);
    ASSERT_TRUE(map);
    extent = RoadMap::Extent(road);
  }
  // 0xRRGGBB at a world point.
  uint32_t At(Vec2 world) const {
    const int x = int((world.x - extent.x) * 10);
    const int y = map->h - 1 - int((world.y - extent.y) * 10);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < map->w && y < map->h);
    const auto* p = static_cast<const uint8_t*>(map->pixels) + y * map->pitch + x * 4;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  static uint32_t Rgb(Color c) {
    auto b = [](float v) { return uint32_t(std::lround(v * 255)); };
    return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
  }

  Road::Data::RoadDef road;
  eng::SurfacePtr map;
  eng::Rect extent;
};

TEST_F(RoadMapTest, ShowsTheWholeRoadWithItsGroundAndSky) {
  EXPECT_EQ(map->w, int(std::ceil(extent.width * 10)));
  EXPECT_LE(extent.x, 0);
  EXPECT_GE(extent.x + extent.width, 40);
  EXPECT_EQ(At({5, 3}), 0x88ccffu);  // sky
  const auto grass = eng::GroundColors::Of(eng::GroundSurface::Grass);
  EXPECT_EQ(At({5, -0.15f}), Rgb(grass.strip));
  EXPECT_EQ(At({5, -2}), Rgb(grass.fill));
  EXPECT_EQ(At({33, -0.15f}), 0xff00ffu);  // the piece's own top colour
  EXPECT_EQ(At({33, -2}), Rgb(eng::GroundColors::Of(eng::GroundSurface::Sand).fill));
}

TEST_F(RoadMapTest, MarksStartFinishRespawnPointsObjectsAndDeadZones) {
  EXPECT_EQ(At({2, 1}), 0x1fa33au);   // the start's disc
  EXPECT_EQ(At({10, 1}), 0x2f6fe0u);  // respawn diamonds
  EXPECT_EQ(At({30, 1}), 0x2f6fe0u);
  EXPECT_EQ(At({15, 2}), Rgb(RoadMap::MarkerColor("coin")));
  EXPECT_EQ(At({28, 2}), Rgb(RoadMap::MarkerColor("fuel")));
  EXPECT_NE(RoadMap::MarkerColor("coin"), RoadMap::MarkerColor("fuel"));
  // The finish post is chequered: both dark and white squares up its height.
  bool dark = false, white = false;
  for (float y = 0.1f; y < 3; y += 0.25f) {
    dark = dark || At({36, y}) == 0x202020u;
    white = white || At({36, y}) == 0xffffffu;
  }
  EXPECT_TRUE(dark && white);
  // The dead zone tints the sky red over the gap.
  const uint32_t zone = At({22, -4});
  EXPECT_GT(zone >> 16, 0x88u);
  EXPECT_LT(zone & 0xff, 0xffu);
}

TEST(RoadMapSize, AVeryLongRoadIsDrawnAtALowerDensityToFit) {
  auto parsed = Road::Data::ParseRoad(nlohmann::json::parse(R"({
    "sky": "#000000", "start": [0, 1], "finish": [3990, 0],
    "ground": [{"surface": "snow", "points": [[0, 0], [4000, 0]]}],
    "respawnPoints": [[0, 1]]})"),
                                      "roads/Long.json");
  ASSERT_TRUE(std::holds_alternative<Road::Data::RoadDef>(parsed));
  RoadMap::Options options;
  options.maxWidth = 4000;
  auto map = RoadMap::Render(std::get<Road::Data::RoadDef>(parsed), options);
  ASSERT_TRUE(map);
  EXPECT_LE(map->w, 4000);
  EXPECT_GE(map->w, 3990);
}

}  // namespace

// A card's picture: the road as it shows, at the card's shape, with none of the markers.
TEST_F(RoadMapTest, APictureHasTheAskedShapeAndNoMarkers) {
  RoadMap::Options options;
  options.pixelsPerUnit = 10;
  options.markers = false;
  options.aspect = 1.5f;
  map = RoadMap::Render(road, options);
  ASSERT_TRUE(map);
  EXPECT_NEAR(float(map->w) / float(map->h), 1.5f, 0.02f);
  // Framed on the ground, the sky added above it.
  extent = RoadMap::Extent(road, false);
  EXPECT_EQ(At({5, 3}), 0x88ccffu);
  EXPECT_EQ(At({2, 1}), 0x88ccffu);   // no start disc
  EXPECT_EQ(At({10, 1}), 0x88ccffu);  // no respawn diamond
  EXPECT_EQ(At({15, 2}), 0x88ccffu);  // no coin marker
}
