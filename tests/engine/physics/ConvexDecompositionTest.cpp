/*
 * Feeds polygons to DecomposeConvex and checks the pieces by their properties rather than by exact
 * cuts, except for the convex quad. The signed areas of the pieces must add up to the area of the
 * input, which exposes gaps and clockwise pieces alike, and Convex checks how each piece turns.
 * The inputs cover both windings, concave and convex outlines, long strips, a self-crossing path
 * and shapes without area.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

// Walks a sine curve from left to right and returns 0.2 below it, giving 2n corners in clockwise
// order.
std::vector<Vec2> GroundStrip(int n) {
  std::vector<Vec2> top, strip;
  for (int i = 0; i < n; ++i) top.push_back({i * 0.5f, std::sin(i * 0.7f)});
  strip = top;
  for (int i = n - 1; i >= 0; --i) strip.push_back({top[i].x, top[i].y - 0.2f});
  return strip;
}

// Takes the cross product at every three neighbouring corners, wrapping round at the end. A right
// turn fails beyond a small rounding allowance, so a clockwise polygon is refused too. It looks at
// turns only and would not notice a path that winds round twice.
bool Convex(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-5f) return false;
  }
  return true;
}

TEST(ConvexDecomposition, SplitsAConcaveShapeIntoConvexPiecesCoveringIt) {
  const std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const auto pieces = DecomposeConvex(l);
  // The L has one inward corner, at {1, 1}, so a single cut is enough: for example 2 x 1 and 1 x
  // 1, area 3.
  ASSERT_EQ(pieces.size(), 2u);
  float area = 0;
  for (const auto& p : pieces) area += SignedArea(p);
  EXPECT_NEAR(area, 3, 1e-5);
}

TEST(ConvexDecomposition, KeepsTheAreaWithConvexPiecesOfAtMostEightCorners) {
  std::vector<Vec2> star, circle;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 ? 1.f : 3.f, a = i * 0.6283185f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // Already convex, but its 20 corners are over the limit of eight, so it has to be cut all the
  // same.
  for (int i = 0; i < 20; ++i)
    circle.push_back({std::cos(i * 0.31415926f), std::sin(i * 0.31415926f)});
  std::vector<Vec2> clockwiseComb = {{0, 0}, {0, 2}, {1, 2}, {1, 1},
                                     {2, 1}, {2, 2}, {3, 2}, {3, 0}};
  const std::vector<Vec2> cases[] = {star, circle, clockwiseComb, GroundStrip(60)};
  for (const auto& polygon : cases) {
    SCOPED_TRACE(polygon.size());
    float area = 0;
    for (const auto& piece : DecomposeConvex(polygon)) {
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(Convex(piece));
      area += SignedArea(piece);
    }
    // The comb and the ground strip are listed clockwise and have a negative area, hence the
    // absolute value. The pieces are summed with their signs.
    EXPECT_NEAR(area, std::abs(SignedArea(polygon)), 1e-3);
  }
}

// A road's ground is a long strip: pieces spanning many metres overlap everything that drives
// along them, and physics pays for every overlap at every step.
TEST(ConvexDecomposition, CutsALongStripIntoPiecesAcrossItsWidth) {
  std::vector<Vec2> top, strip;
  for (int i = 0; i < 600; ++i) top.push_back({i * 0.2f, 0.5f * std::sin(i * 0.05f)});
  strip = top;
  for (int i = 599; i >= 0; --i) strip.push_back({top[i].x, top[i].y - 0.2f});
  const auto pieces = DecomposeConvex(strip);
  float area = 0, widest = 0;
  for (const auto& piece : pieces) {
    float lo = piece.front().x, hi = lo;
    for (Vec2 p : piece) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    widest = std::max(widest, hi - lo);
    area += SignedArea(piece);
  }
  EXPECT_NEAR(area, std::abs(SignedArea(strip)), 1e-2);
  // Seven segments of 0.2 make 1.4, and the last 0.01 is room for rounding on a strip nearly 120 m
  // long.
  EXPECT_LE(widest, 1.41f) << "no piece reaches past a few of the strip's 0.2-wide segments";
}

// A convex path comes back as it is, counter-clockwise; one that only turns left but winds
// round twice (a five-pointed star drawn in one line) is not convex and is cut.
TEST(ConvexDecomposition, AConvexPathIsItsOwnPiece) {
  const std::vector<Vec2> quad = {{0, 0}, {0, 1}, {2, 1.5f}, {2, 0.5f}};
  // The quad is given clockwise, so the expected piece is the same list read backwards. The
  // comparison also fixes the corner it starts from.
  EXPECT_EQ(DecomposeConvex(quad),
            (std::vector<std::vector<Vec2>>{{{2, 0.5f}, {2, 1.5f}, {0, 1}, {0, 0}}}));
  std::vector<Vec2> pentagram;
  for (int i = 0; i < 5; ++i)
    pentagram.push_back({std::cos(i * 2 * 1.2566371f), std::sin(i * 2 * 1.2566371f)});
  for (const auto& piece : DecomposeConvex(pentagram)) EXPECT_LT(piece.size(), 5u);
}

TEST(ConvexDecomposition, GivesNothingForDegenerateInput) {
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}, {2, 2}}).empty());
  EXPECT_TRUE(DecomposeConvex({{0, 0}, {0, 0}, {0, 0}, {0, 0}}).empty());
}

}  // namespace
}  // namespace eng
