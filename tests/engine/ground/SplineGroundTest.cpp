/*
 * Checks ground built as a smooth curve through control points, from the geometry up to the
 * pixels. Setting the control points resamples the surface, which then serves the height lookup,
 * the generated edge collider and the drawn fill and strip. The curve tests compare with plain
 * geometry worked out here, the collider tests let physics run on the result, and the drawing
 * tests read single pixels from a headless frame. The last group also bounds how many rasterized
 * tiles the ground keeps as the camera travels.
 */
#include "engine/ground/SplineGround.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

// Angle in degrees by which the path a-b-c bends at b, from the cross and dot products of its two
// legs. For (0,0), (4,4), (8,0) the legs are (4,4) and (4,-4): cross -32, dot 0, so 90.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
  const Vec2 u = b - a, v = c - b;
  return std::abs(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y)) / kDegToRad;
}

TEST(SplineGroundCurve, PassesThroughEveryControlPointWithoutCorners) {
  World world;
  auto* ground = world.CreateObject("ground")->AddComponent<SplineGround>();
  // A zigzag: a polyline through these points turns by 90 degrees at every inner point.
  const std::vector<Vec2> points{{0, 0}, {4, 4}, {8, 0}, {12, 4}, {16, 0}};
  ground->sampleSpacing = 0.1f;
  ground->SetControlPoints(points);

  const auto& curve = ground->SurfacePoints();
  ASSERT_GT(curve.size(), 100u);
  EXPECT_EQ(curve.front(), points.front());
  EXPECT_EQ(curve.back(), points.back());
  // Exact equality is meant: control points are themselves samples of the curve, not merely close
  // to it.
  for (Vec2 p : points) EXPECT_NE(std::find(curve.begin(), curve.end(), p), curve.end());
  for (int i = 0; i + 1 < int(points.size()); ++i) {
    EXPECT_EQ(SplineGround::Evaluate(points, i, 0), points[i]);
    const Vec2 end = SplineGround::Evaluate(points, i, 1);
    EXPECT_NEAR(end.x, points[i + 1].x, 1e-5);
    EXPECT_NEAR(end.y, points[i + 1].y, 1e-5);
  }
  // A corner left at a control point would show as one large turn, about 90 degrees here, however
  // fine the sampling is elsewhere.
  float sharpest = 0;
  for (size_t i = 1; i + 1 < curve.size(); ++i)
    sharpest = std::max(sharpest, Turn(curve[i - 1], curve[i], curve[i + 1]));
  EXPECT_LT(sharpest, 10);
  for (size_t i = 0; i + 1 < curve.size(); ++i)
    EXPECT_LT(Vec2::Distance(curve[i], curve[i + 1]), 0.2f);
  // The top of the second hill is the authored height over its x.
  EXPECT_NEAR(*ground->SurfaceHeightAt(12), 4, 1e-4);
  // The last control point is at x = 16, and past the ends there is no ground rather than a height
  // of 0.
  EXPECT_FALSE(ground->SurfaceHeightAt(17).has_value());
}

// The highest crossing of the sampled curve over x, the slow way.
std::optional<float> HighestCrossing(const std::vector<Vec2>& pts, float x) {
  std::optional<float> best;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[i + 1];
    // Segments not over x are skipped, and vertical ones too, since the interpolation below would
    // divide by zero. Both ends count as inside, so an x that falls on a sample is not lost
    // between two segments.
    if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x) || a.x == b.x) continue;
    // Linear between the two samples: from (0,0) to (4,1), x = 2 gives 0.5.
    const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    if (!best || y > *best) best = y;
  }
  return best;
}

TEST(SplineGroundCurve, HeightIsTheHighestCrossingWhetherOrNotTheCurveDoublesBack) {
  World world;
  auto* ground = world.CreateObject("ground")->AddComponent<SplineGround>();
  // In the second shape x goes back from 4 to 3, so the curve passes at least three times over any
  // x between them and the topmost pass must win.
  const std::vector<std::vector<Vec2>> shapes = {
      {{-5, 0}, {0, 3}, {5, -1}, {9, 2}, {30, 0}},  // left to right
      {{0, 0}, {4, 1}, {3, 4}, {8, 2}},             // an overhang
  };
  for (const auto& shape : shapes) {
    ground->SetControlPoints(shape);
    // The range runs past both ends of either shape, so a missing height is compared as well as a
    // present one.
    for (float x = -6; x < 31; x += 0.037f) {
      const auto expected = HighestCrossing(ground->SurfacePoints(), x);
      const auto got = ground->SurfaceHeightAt(x);
      ASSERT_EQ(got.has_value(), expected.has_value()) << x;
      if (got) {
        ASSERT_NEAR(*got, *expected, 1e-4) << x;
      }
    }
  }
}

class SplineGroundCollider : public ::testing::Test {
 protected:
  // The world is declared before the reference and so is already built when the system is added to
  // it.
  SplineGroundCollider() : physics(world.AddSystem(std::make_unique<PhysicsSystem>())) {}
  World world;
  PhysicsSystem& physics;
};

TEST_F(SplineGroundCollider, KeepsAnEdgeColliderThroughTheCurveThatBodiesLandOn) {
  auto* ground = world.CreateObject("ground")->AddComponent<SplineGround>();
  ground->SetControlPoints({{-10, 0}, {0, 2}, {10, 0}});
  // Held across the second SetControlPoints on purpose: the same component must carry the new
  // points, with no second one added beside it.
  EdgeCollider2D* edge = ground->generatedCollider();
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(&edge->object(), &ground->object());
  EXPECT_EQ(edge->points, ground->SurfacePoints());

  ground->SetControlPoints({{-10, 0}, {0, 1}, {10, 0}});
  EXPECT_EQ(ground->object().GetComponents<EdgeCollider2D>().size(), 1u);
  EXPECT_EQ(edge->points, ground->SurfacePoints());

  Object* crate = world.CreateObject("crate");
  crate->transform().SetPosition({0, 4, 0});
  crate->AddComponent<BoxCollider2D>();
  crate->AddComponent<Rigidbody2D>();
  for (int i = 0; i < 150; ++i) world.Step(World::kFixedDeltaTime);
  // The rebuilt hilltop is at 1 and the crate's centre rests 0.5 above it. On the first curve,
  // with its top at 2, it would have stopped near 2.5.
  EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.05f);
}

TEST_F(SplineGroundCollider, SwitchedOffItNeitherMakesNorRebuildsOne) {
  auto* off = world.CreateObject("off")->AddComponent<SplineGround>();
  off->SetAutoGenerateCollider(false);
  off->SetControlPoints({{0, 0}, {5, 1}});
  EXPECT_EQ(off->object().GetComponent<EdgeCollider2D>(), nullptr);

  // Switched off later: the collider made so far is left alone for the caller to read.
  auto* later = world.CreateObject("later")->AddComponent<SplineGround>();
  later->SetControlPoints({{0, 0}, {5, 1}});
  // A copy, because the surface itself changes with the next SetControlPoints while the collider
  // must not.
  const std::vector<Vec2> made = later->SurfacePoints();
  later->SetAutoGenerateCollider(false);
  // The ground gives up its hold on the collider, but the component stays on the object, as the
  // lookup below shows.
  EXPECT_EQ(later->generatedCollider(), nullptr);
  later->SetControlPoints({{0, 3}, {5, 3}, {9, 0}});
  auto* edge = later->object().GetComponent<EdgeCollider2D>();
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->points, made);
  world.DestroyImmediate(edge);
  later->SetControlPoints({{0, 0}, {5, 5}});
  // With the old collider destroyed, new points must not bring one back while generation is off.
  EXPECT_EQ(later->object().GetComponent<EdgeCollider2D>(), nullptr);
  world.Step(World::kFixedDeltaTime);
  EXPECT_EQ(physics.fixtureCount(), 0);
}

// Pixels of a 100 x 100 headless frame, y up.
class SplineGroundDrawing : public ::testing::Test {
 protected:
  SplineGroundDrawing() {
    render = &world.AddSystem(std::make_unique<RenderSystem>(100, 100));
    camera = world.CreateObject("camera")->AddComponent<Camera>();
    // Pure blue, so a pixel of sky reads exactly 0x0000ff.
    camera->backgroundColor = Color{0, 0, 1, 1};
    ground = world.CreateObject("ground")->AddComponent<SplineGround>();
    ground->stripThickness = 1;
    ground->bottom = -30;
  }
  // Draws a fresh frame and returns the pixel under a world point as 0xRRGGBB, so changes to the
  // camera or the ground made just before the call are seen.
  uint32_t PixelAtWorld(Vec2 p) {
    render->Draw(world);
    SurfacePtr shot = render->Capture();
    const Vec3 s = camera->WorldToScreenPoint(p);
    const int x = int(s.x), y = int(s.y);
    EXPECT_TRUE(x >= 0 && x < shot->w && y >= 0 && y < shot->h) << p.x << "," << p.y;
    // The expectation above records a failure but does not stop the test, so this return keeps the
    // read inside the image.
    if (!(x >= 0 && x < shot->w && y >= 0 && y < shot->h)) return 0;
    // Screen y counts up from the bottom while the rows are stored from the top: y = 0 is row 99
    // of 100. Rows are stepped by the pitch, which may be larger than the width in bytes.
    const auto* row = static_cast<const uint8_t*>(shot->pixels) + (shot->h - 1 - y) * shot->pitch;
    const uint8_t* px = row + x * 4;
    return uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
  }
  static uint32_t Rgb(Color c) {
    // Rounds to the nearest byte, so 0.5 becomes 128, for comparison with the packed pixel.
    auto b = [](float v) { return uint32_t(std::lround(v * 255)); };
    return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
  }

  World world;
  RenderSystem* render;
  Camera* camera;
  SplineGround* ground;
};

TEST_F(SplineGroundDrawing, FillsBelowTheCurveWithTheStripOnTopAtAnyDensity) {
  ground->SetControlPoints({{-20, 0}, {5, 0}, {7, 0}, {8, 1}, {9, 0}, {11, 0}, {20, 0}});
  const GroundColors grass = GroundColors::Of(GroundSurface::Grass);
  // The view is twice the size high, so 100 pixels over 10 units give 10 a unit. The strip is 1
  // unit thick at each density, which puts -0.5 inside it and -1.3 below it.
  for (float size : {5.f, 2.5f, 1.6f}) {  // 10, 20 and about 31 pixels per unit
    camera->orthographicSize = size;
    SCOPED_TRACE(size);
    EXPECT_EQ(PixelAtWorld({-1, 0.4f}), 0x0000ffu);  // sky
    EXPECT_EQ(PixelAtWorld({-1, -0.5f}), Rgb(grass.strip));
    EXPECT_EQ(PixelAtWorld({-1, -1.3f}), Rgb(grass.fill));  // under the strip
  }
  camera->orthographicSize = 5;
  EXPECT_EQ(PixelAtWorld({3, -4}), Rgb(grass.fill));  // far below the band
  camera->transform().SetPosition({8, 0, 0});
  // The bump peaks at 1, so 0.5 is under the surface here, though a similar height was sky over
  // the flat part.
  EXPECT_EQ(PixelAtWorld({8, 0.5f}), Rgb(grass.strip));  // the bump is ground too
  EXPECT_EQ(PixelAtWorld({8, 1.3f}), 0x0000ffu);
}

// Driving on and turning back, the ground holds the tiles it draws (those within a view's
// width of the screen) and a fixed few besides, however far it has come.
TEST(SplineGroundTiles, HoldsNoMoreThanItDrawsAndAFewBesides) {
  World world;
  // 64 pixels over a height of 6.4 units make 10 a unit, and 2560 pixels make 256 units, or ten
  // tile widths.
  auto* render = &world.AddSystem(std::make_unique<RenderSystem>(2560, 64));
  auto* camera = world.CreateObject("camera")->AddComponent<Camera>();
  camera->orthographicSize = 3.2f;  // 10 px a unit: tiles 25.6 units, the view 256
  auto* ground = world.CreateObject("ground")->AddComponent<SplineGround>();
  ground->SetControlPoints({{-600, 0}, {3000, 0}});
  const int drawnAtMost = 2 * 10 + 2;  // two views' width of tiles, cut at both ends
  int most = 0;
  for (float x = 0; x <= 2000; x += 100) {
    camera->transform().SetPosition({x, 0, 0});
    render->Draw(world);
    most = std::max(most, ground->rasterizedTiles());
  }
  // The way back uses longer strides and the same running maximum, so tiles kept from the outward
  // drive count as well.
  for (float x = 2000; x >= 0; x -= 250) {
    camera->transform().SetPosition({x, 0, 0});
    render->Draw(world);
    most = std::max(most, ground->rasterizedTiles());
  }
  // The lower bound shows that tiles really were made, without which the upper one would prove
  // nothing.
  EXPECT_GE(most, 20);
  EXPECT_LE(most, drawnAtMost + 4);
}

TEST_F(SplineGroundDrawing, HoldsPixelsOnlyAroundTheView) {
  ground->SetControlPoints({{-10, 0}, {1000, 0}});  // a thousand units: some forty tiles
  EXPECT_EQ(PixelAtWorld({0, -0.5f}), Rgb(GroundColors::Of(GroundSurface::Grass).strip));
  // Taken as the baseline: later counts may exceed it by one tile, for a view that cuts a tile
  // edge, and by the few kept in reserve.
  const int nearStart = ground->rasterizedTiles();
  EXPECT_GT(nearStart, 0);
  EXPECT_LT(nearStart, 12);  // the view is 10 units wide; tiles are 25.6 units at 10 px/unit
  // Each jump is far longer than the 10-unit view, so no stop can reuse what the one before had on
  // screen.
  for (float x : {200.f, 400.f, 600.f, 900.f}) {  // driving along
    camera->transform().SetPosition({x, 0, 0});
    EXPECT_EQ(PixelAtWorld({x, -0.5f}), Rgb(GroundColors::Of(GroundSurface::Grass).strip));
  }
  // The tiles passed were let go, but for the four nearest kept for a turn back.
  EXPECT_LE(ground->rasterizedTiles(), nearStart + 1 + 4);
  // Back at the start, the ground must still draw properly after the tiles there have been passed.
  camera->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(PixelAtWorld({0, -0.5f}), Rgb(GroundColors::Of(GroundSurface::Grass).strip));
}

TEST_F(SplineGroundDrawing, EachSurfaceHasItsOwnStripAndAPieceMayOverrideIt) {
  ground->SetControlPoints({{-20, 0}, {20, 0}});
  EXPECT_EQ(PixelAtWorld({2, -0.5f}), Rgb(GroundColors::Of(GroundSurface::Grass).strip));
  // Set as a plain field after a frame has been drawn with grass; the next draw must show it
  // without the control points being set again.
  ground->surface = GroundSurface::Snow;
  const GroundColors snow = GroundColors::Of(GroundSurface::Snow);
  EXPECT_NE(snow.strip, GroundColors::Of(GroundSurface::Grass).strip);
  EXPECT_NE(snow.strip, GroundColors::Of(GroundSurface::Sand).strip);
  EXPECT_EQ(PixelAtWorld({2, -0.5f}), Rgb(snow.strip));

  ground->fillColor = Color{1, 0, 0, 1};
  // Three units down is below the 1-unit strip and above the bottom at -30, so this reads the
  // fill.
  EXPECT_EQ(PixelAtWorld({2, -3}), 0xff0000u);
}

}  // namespace
}  // namespace eng
