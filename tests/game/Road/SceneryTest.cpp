/*
 * Checks the ground's solid strip, the hiding of distant scenery and the parallax layers. The
 * strip tests compare the converter's outlines with hand-worked points and areas, then run it on a
 * real ground object. The culling tests place sections and a moving trigger box and read which
 * children are active, both after physics has reported overlaps and before it could. Objects whose
 * start-up depends on their fields or neighbours are built inactive and switched on last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include "../Scenes/GameWorld.h"

#include "Scripts/Road/Ground/EdgeToPolygonConverter.h"
#include "Scripts/Road/Utils/CullingAreaFollow.h"
#include "Scripts/Road/Utils/CullingObject.h"
#include "Scripts/Road/Utils/CullingSystem.h"
#include "Scripts/Road/Utils/ParalaxBackground.h"
#include "engine/ground/SplineGround.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

using Road::Ground::EdgeToPolygonConverter;
using Road::Utils::CullingObject;

// N points become 2N: the line from left to right, then the same points from right to left with y
// lowered by the height, so (3, 0.75) is followed by (3, 0.5). This order runs clockwise, which
// gives a negative signed area.
TEST(GroundStrip, NPointsGiveTheLineThenTheLineBackwardsLowered) {
  const std::vector<eng::Vec2> line{{0, 0}, {1, 0.5f}, {3, 0.75f}};
  EXPECT_EQ(
      EdgeToPolygonConverter::Strip(line, 0.25f),
      (std::vector<eng::Vec2>{{0, 0}, {1, 0.5f}, {3, 0.75f}, {3, 0.5f}, {1, 0.25f}, {0, -0.25f}}));
}

// The strip in sections, each split on its own: a long road costs in
// proportion to its points, and the sections together are the whole strip.
TEST(GroundStrip, ALongLineGivesSectionsSharingTheirEndsAndCoveringTheStrip) {
  const std::vector<eng::Vec2> line{{0, 0}, {1, 0.5f}, {3, 0.75f}};
  // A line short enough for one section must give exactly the plain strip.
  EXPECT_EQ(EdgeToPolygonConverter::StripSections(line, 0.25f),
            (std::vector<std::vector<eng::Vec2>>{EdgeToPolygonConverter::Strip(line, 0.25f)}));
  std::vector<eng::Vec2> hills;
  for (int i = 0; i < 9000; ++i) hills.push_back({i * 0.2f, 2 * std::sin(i * 0.05f)});
  const auto sections = EdgeToPolygonConverter::StripSections(hills, 0.2f);
  const std::size_t n = EdgeToPolygonConverter::kSectionPoints;
  // Neighbouring sections share a point, so each covers n - 1 of the 8999 segments, and the
  // division rounds up. With n = 5, for example, 9 points would have 8 segments and need (8 + 3) /
  // 4 = 2 sections, starting at points 0 and 4.
  ASSERT_EQ(sections.size(), (hills.size() - 1 + n - 2) / (n - 1));
  float area = 0;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // At most n points along the top and the same number below.
    EXPECT_LE(sections[i].size(), 2 * n);
    EXPECT_EQ(sections[i].front(), hills[i * (n - 1)]) << "each starts where the last ended";
    for (const auto& piece : eng::DecomposeConvex(sections[i])) area += eng::SignedArea(piece);
  }
  // The first half of an outline is the top line, so its last top point sits at size / 2 - 1:
  // index 2 in a six-point outline. This shows that the final, perhaps shorter, section reaches
  // the end of the line.
  EXPECT_EQ(sections.back()[sections.back().size() / 2 - 1], hills.back());
  // The convex pieces add up to a positive area while the whole strip is clockwise, hence the
  // absolute value. Gaps or overlaps between sections would change the sum, about 360 here: 1799.8
  // wide times 0.2 high.
  EXPECT_NEAR(area, std::abs(eng::SignedArea(EdgeToPolygonConverter::Strip(hills, 0.2f))), 1e-2);
}

TEST(GroundStrip, AGroundPieceTradesItsLinesAndOldPolygonsForOneSolidStrip) {
  GameWorld g;
  auto* o = g.world.CreateObject("Ground");
  o->SetActive(false);
  auto* ground = o->AddComponent<eng::SplineGround>();
  ground->SetControlPoints({{0, 0}, {4, 1}, {8, 0}});
  auto* edge = ground->generatedCollider();
  ASSERT_TRUE(edge);
  // An unusual friction is set on the edge collider so that the polygon replacing it can be shown
  // to have taken the material over.
  edge->sharedMaterial = eng::PhysicsMaterial2D{0.9f, 0};
  o->AddComponent<eng::PolygonCollider2D>();
  // An edge collider on a child, so that the clean-up is tested beyond the ground object itself.
  g.world.CreateObject("Extra", &o->transform())->AddComponent<eng::EdgeCollider2D>();
  auto* converter = o->AddComponent<EdgeToPolygonConverter>();
  o->SetActive(true);
  EXPECT_FALSE(ground->autoGenerateCollider());
  EXPECT_TRUE(o->GetComponentsInChildren<eng::EdgeCollider2D>(true).empty());
  auto polygons = o->GetComponentsInChildren<eng::PolygonCollider2D>(true);
  ASSERT_EQ(polygons.size(), 1u);
  const auto& surface = ground->SurfacePoints();
  EXPECT_EQ(polygons[0]->paths(),
            EdgeToPolygonConverter::StripSections(surface, converter->colliderHeight));
  EXPECT_EQ(polygons[0]->sharedMaterial, (eng::PhysicsMaterial2D{0.9f, 0}));
  // Changing the control points would bring the edge collider back if automatic generation were
  // still on, putting a line on top of the solid strip.
  ground->SetControlPoints({{0, 0}, {8, 3}});
  EXPECT_TRUE(o->GetComponents<eng::EdgeCollider2D>().empty()) << "never rebuilt";
}

struct Culling : ::testing::Test {
  GameWorld g;
  // The 10 by 10 box reaches 5 from the centre. The two children are what gets hidden; the section
  // itself stays active so that its collider can still be found.
  eng::Object* Section(eng::Vec2 at, bool triggered) {
    auto* o = g.world.CreateObject("Section");
    o->SetActive(false);
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::BoxCollider2D>()->size = {10, 10};
    o->AddComponent<CullingObject>()->AllowColliderTriggered = triggered;
    g.world.CreateObject("Tree", &o->transform());
    g.world.CreateObject("Bush", &o->transform());
    o->SetActive(true);
    return o;
  }
  // The box reaches 10 from the centre. Gravity is off because the body would otherwise fall away
  // from the sections during the frames.
  eng::Object* Culler(eng::Vec2 at) {
    auto* o = g.world.CreateObject("Culler");
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0);
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->size = {20, 20};
    box->isTrigger = true;
    o->AddComponent<Road::Utils::CullingSystem>();
    return o;
  }
  // Reads each child's own flag, in child order, rather than whether it is active through its
  // parents.
  static std::vector<bool> Shown(eng::Object& section) {
    std::vector<bool> out;
    for (auto* child : section.transform().children()) out.push_back(child->object().activeSelf());
    return out;
  }
};

TEST_F(Culling, SectionsStartHiddenShowWhileTheCullerOverlapsThemAndHideWhenItLeaves) {
  auto* near = Section({0, 0}, true);
  auto* far = Section({100, 0}, false);
  EXPECT_EQ(Shown(*near), (std::vector<bool>{false, false}));
  EXPECT_TRUE(near->GetComponent<eng::BoxCollider2D>()->isTrigger);
  EXPECT_FALSE(far->GetComponent<eng::BoxCollider2D>()->isTrigger) << "kept solid";
  auto* culler = Culler({0, 0});
  g.Frames(3);
  EXPECT_EQ(Shown(*near), (std::vector<bool>{true, true}));
  EXPECT_EQ(Shown(*far), (std::vector<bool>{false, false}));
  // At 100 the culler spans 90 to 110, covering the far section and leaving the near one, so a
  // single move tests both showing and hiding.
  culler->transform().SetPosition({100, 0, 0});
  g.Frames(3);
  EXPECT_EQ(Shown(*near), (std::vector<bool>{false, false}));
  EXPECT_EQ(Shown(*far), (std::vector<bool>{true, true})) << "a solid section is culled too";
}

TEST_F(Culling, TheCullerFollowsTheCameraInWholeStepsAndStillShowsWhatTheCameraNears) {
  auto* camera = g.world.CreateObject("Main Camera")->AddComponent<eng::Camera>();
  camera->isMainCamera = true;
  auto* far = Section({50, 0}, true);
  auto* culler = Culler({0, 0});
  culler->AddComponent<Road::Utils::CullingAreaFollow>()->step = 5;
  // The expected culler x is the camera's rounded to the nearest multiple of 5: 2.6 goes up to 5,
  // 7.4 back down to 5, and 47 to 45.
  struct Case {
    float cameraX, cullerX;
  } cases[] = {{2, 0}, {-2.4f, 0}, {2.6f, 5}, {7.4f, 5}, {47, 45}, {31, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cameraX);
    camera->transform().SetPosition({c.cameraX, 1, -10});
    g.Frames(2);
    EXPECT_EQ(culler->transform().position(), (eng::Vec3{c.cullerX, 0, 0}));
    // At 45 the culler reaches 55 and overlaps the section; at 30 it reaches only 40. No case puts
    // it at 35, where the edges would just touch.
    EXPECT_EQ(Shown(*far)[0], c.cullerX > 35) << "the section starts at 45, the culler reaches 10";
  }
}

TEST(Parallax, ALayerFollowsTheCameraByOneMinusItsLag) {
  GameWorld g;
  auto* camera = g.world.CreateObject("Main Camera")->AddComponent<eng::Camera>();
  camera->isMainCamera = true;
  auto* layer = g.world.CreateObject("Hills");
  layer->SetActive(false);
  layer->transform().SetPosition({1, 2, 5});
  auto* parallax = layer->AddComponent<Road::Utils::ParalaxBackground>();
  parallax->_lagAmountX = 0.25f;
  parallax->_lagAmountY = 1;
  layer->SetActive(true);
  EXPECT_FLOAT_EQ(parallax->ParallaxAmountX(), 0.75f);
  EXPECT_FLOAT_EQ(parallax->ParallaxAmountY(), 0);
  // This frame lets the layer see the camera at its starting place, so that the move below counts
  // as a shift of 4 and 3.
  g.Frames(1);
  camera->transform().SetPosition({4, 3, -10});
  g.Frames(1);
  // x is 1 + 4 * 0.75 = 4. A lag of 1 leaves y at 2 although the camera rose by 3, and z is
  // untouched.
  EXPECT_EQ(layer->transform().position(), (eng::Vec3{4, 2, 5}));
  EXPECT_EQ(parallax->_targetPosition, (eng::Vec3{4, 2, 5}));
  g.Frames(2);
  EXPECT_EQ(layer->transform().position(), (eng::Vec3{4, 2, 5})) << "a still camera moves nothing";
}

// With no trigger to rely on, visibility has to come from comparing the areas themselves: the
// culler covers -10 to 10 and the near section 0 to 10.
TEST_F(Culling, TheFirstFrameDrawnShowsTheSectionsUnderTheCullerBeforeAnyPhysicsStep) {
  auto* culler = Culler({0, 0});
  auto* near = Section({5, 0}, true);
  auto* far = Section({100, 0}, true);
  g.world.Step(0.001f);  // too short for a physics step: no trigger has been reported
  EXPECT_EQ(Shown(*near), (std::vector<bool>{true, true}));
  EXPECT_EQ(Shown(*far), (std::vector<bool>{false, false}));
  culler->transform().SetPosition({100, 0, 0});
  // The second step is as short as the first, so the jump must also be noticed without a trigger
  // enter or exit.
  g.world.Step(0.001f);
  EXPECT_EQ(Shown(*near), (std::vector<bool>{false, false})) << "a jump of the area is followed";
  EXPECT_EQ(Shown(*far), (std::vector<bool>{true, true}));
}
