// The ground's slope under a car: across a span either side, flat over a gap, and at a gap's
// edge, as the autopilot reads it, from the side with ground, so that a car climbing away from
// a jump's landing is not read as standing on the flat (easy driving keeps it flat there).
#include <gtest/gtest.h>

#include <cmath>

#include "../Scenes/GameWorld.h"
#include "Scripts/Road/Ground/GroundSlope.h"
#include "engine/ground/SplineGround.h"

TEST(GroundSlopeAt, ReadsTheSideWithGroundAtAGapsEdgeAndFlatOverTheGap) {
  GameWorld g;
  std::vector<eng::Ref<eng::SplineGround>> ground;
  // One climb (rising 1 in 2) broken by a gap from x 10 to 14, as on the moon road.
  for (std::vector<eng::Vec2> points :
       {std::vector<eng::Vec2>{{0, 0}, {5, 2.5f}, {10, 5}}, {{14, 7}, {19, 9.5f}, {24, 12}}}) {
    auto* o = g.world.CreateObject("Ground");
    auto* piece = o->AddComponent<eng::SplineGround>();
    piece->SetControlPoints(points);
    ground.emplace_back(piece);
  }
  const float climb = std::atan(0.5f) * 180 / 3.14159265f;
  struct Case {
    float x, degrees;
    const char* where;
  } cases[] = {{5, climb, "on the climb"},
               {9.5f, climb, "short of the gap"},
               {14.5f, climb, "just past the gap, the landing"},
               {12, 0, "over the gap"},
               {-5, 0, "before the ground"}};
  using Road::Ground::AtAGapsEdge;
  for (const Case& c : cases) {
    EXPECT_NEAR(Road::Ground::GroundSlopeAt(ground, c.x, 1.2f, AtAGapsEdge::SideWithGround),
                c.degrees, 1)
        << c.where;
    const bool edge = c.x > 8.8f && c.x < 15.2f;  // within the span of the gap
    EXPECT_NEAR(Road::Ground::GroundSlopeAt(ground, c.x), edge ? 0 : c.degrees, 1)
        << c.where << ", read flat at the edge";
  }
}
