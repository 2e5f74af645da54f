// A drawn ground made into a road file: the road loader takes it, every scenery set lends its
// look, and each gap gets its dead zone.
#include <gtest/gtest.h>

#include "Scripts/Road/Draw/DrawnRoadFile.h"
#include "tests/ContentDir.h"

namespace Road::Draw {
namespace {

Stroke Flat(float x0, float x1, float y) {
  Stroke s;
  for (float x = x0; x <= x1; x += 0.5f) s.push_back({x, y});
  return s;
}

TEST(DrawnRoadFile, EverySceneryMakesARoadTheLoaderTakes) {
  const auto ground = MakeGround({Flat(5, 50, 1), Flat(56, 150, 0)}, {0, 160}, GroundSettings{});
  ASSERT_TRUE(ground);
  for (const char* set : {"RoadMeadow", "RoadDesert", "RoadSnow", "RoadJungle", "RoadMoon"}) {
    auto scenery = Road::Data::LoadRoad(TestContentDir(), Road::Data::RoadFileFor(set));
    ASSERT_TRUE(std::holds_alternative<Road::Data::RoadDef>(scenery)) << set;
    const auto& look = std::get<Road::Data::RoadDef>(scenery);
    auto parsed = Road::Data::ParseRoad(RoadJson(*ground, look), "roads/drawn-1.json");
    ASSERT_TRUE(std::holds_alternative<Road::Data::RoadDef>(parsed))
        << set << ": " << std::get<Road::Data::RoadError>(parsed).message;
    const auto& road = std::get<Road::Data::RoadDef>(parsed);
    EXPECT_EQ(road.sky, look.sky) << set;
    EXPECT_EQ(road.ground.size(), 2u) << set;
    EXPECT_EQ(road.ground[0].surface, look.ground[0].surface) << set;
    EXPECT_FALSE(road.props.empty()) << set;
    // Under the road, left of the wall, and one under the gap, below its lower edge.
    ASSERT_EQ(road.deadZones.size(), 3u) << set;
    EXPECT_NEAR(road.deadZones[2].center.x, 53, 0.1f) << set;
    EXPECT_LT(road.deadZones[2].center.y + road.deadZones[2].size.y / 2, 0) << set;
    EXPECT_EQ(road.respawnPoints.size(), ground->respawnPoints.size()) << set;
    EXPECT_EQ(road.objects.size(), ground->coins.size() + ground->fuel.size()) << set;
    // The backdrops as light as the scenery's own: a sky at full density is 40 MB on a tablet.
    ASSERT_EQ(road.background.size(), look.background.size()) << set;
    for (size_t i = 0; i < look.background.size(); ++i) {
      EXPECT_EQ(road.background[i].picture.art, look.background[i].picture.art) << set;
      EXPECT_FLOAT_EQ(road.background[i].density, look.background[i].density) << set;
    }
  }
}

}  // namespace
}  // namespace Road::Draw
