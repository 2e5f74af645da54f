/*
 * Asks which colliders lie under a point, through the Physics2D queries and through each
 * collider's own OverlapPoint. The tests place shapes, mostly without stepping, and check that the
 * answers follow layers, transforms, enabled state and falling bodies. OverlapPointAll lists its
 * hits in the order the colliders were enabled, and OverlapPoint gives the first of them or null.
 * The last tests need no physics system.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

constexpr int kPartsLayer = 8;
constexpr int kCardsLayer = 9;

using PointQuery = PhysicsFixture;

TEST_F(PointQuery, FindsTheCollidersUnderAPointOnTheLayersAsked) {
  Object* part = Make("part", {2, 3});
  part->SetLayer(kPartsLayer);
  auto* box = part->AddComponent<BoxCollider2D>();
  box->size = {2, 2};

  // The box covers x from 1 to 3 and y from 2 to 4. This point is inside, while x = 3.5 further
  // down is outside on any layer.
  EXPECT_EQ(Physics2D::OverlapPointAll({2.5f, 3.5f}, LayerMask::Of(kPartsLayer)),
            std::vector<Collider2D*>{box});
  EXPECT_TRUE(Physics2D::OverlapPointAll({2.5f, 3.5f}, LayerMask::Of(kCardsLayer)).empty());
  EXPECT_TRUE(Physics2D::OverlapPointAll({3.5f, 3.5f}, LayerMask::kEverything).empty());
}

TEST_F(PointQuery, TestsTheExactShapeUnderTheObjectsTransform) {
  Object* turned = Make("turned box");
  // Scale applies before rotation, so the box ends up 1 wide and 4 high: {0, 1.8} is inside and
  // {1.8, 0} is not.
  turned->transform().SetLocalScale({4, 1, 1});  // 4 x 1, then stood upright
  turned->transform().SetEulerZ(90);
  auto* box = turned->AddComponent<BoxCollider2D>();

  Object* wide = Make("wide circle", {10, 0});
  wide->transform().SetLocalScale({2, 1, 1});
  // Uneven scale must leave the circle round, with the wider axis setting its radius. A point 0.95
  // above the centre is inside although y is not scaled; an ellipse would miss it.
  auto* circle = wide->AddComponent<CircleCollider2D>();

  // A U opening upwards: the notch between the arms is outside.
  Object* cup = Make("cup", {0, 10});
  auto* u = cup->AddComponent<PolygonCollider2D>();
  // The cup stands at y = 10, so the point {0, 12.5} is {0, 2.5} in these coordinates: between the
  // arms and above the floor, which ends at 1.
  u->SetPoints({{-3, 0}, {3, 0}, {3, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-3, 3}});

  struct Case {
    Collider2D* collider;
    Vec2 point;
    bool inside;
  } cases[] = {
      {box, {0, 1.8f}, true},     {box, {1.8f, 0}, false},     {box, {0.4f, -1.9f}, true},
      {circle, {10.9f, 0}, true}, {circle, {10, 0.95f}, true}, {circle, {11.1f, 0}, false},
      {u, {-2, 12.5f}, true},     {u, {2, 12.5f}, true},       {u, {0, 12.5f}, false},
      {u, {0, 10.5f}, true},      {u, {4, 10.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.collider->object().name() << " at " << c.point.x << ", " << c.point.y);
    EXPECT_EQ(c.collider->OverlapPoint(c.point), c.inside);
    const auto hits = Physics2D::OverlapPointAll(c.point);
    // The count must be exactly one, so a concave polygon may not be listed once for each convex
    // part of it.
    EXPECT_EQ(std::count(hits.begin(), hits.end(), c.collider), c.inside ? 1 : 0);
  }
}

TEST_F(PointQuery, FollowsAChildColliderOfAFallingBody) {
  Object* car = Make("car", {10, 20});
  car->AddComponent<Rigidbody2D>();
  Object* door = Make("door", {11, 20}, &car->transform());
  auto* box = door->AddComponent<BoxCollider2D>();
  ASSERT_EQ(box->attachedRigidbody(), car->GetComponent<Rigidbody2D>());

  // Half a second of falling takes the door down about 1.2 m. Its top is then near 19.3, which
  // leaves the old centre at y = 20 empty.
  Steps(25);
  const Vec2 doorNow = door->transform().position().xy();
  EXPECT_LT(doorNow.y, 19);
  EXPECT_NEAR(doorNow.x, 11, 1e-4);
  EXPECT_EQ(Physics2D::OverlapPoint(doorNow), box);
  EXPECT_EQ(Physics2D::OverlapPoint({11, 20}), nullptr);
}

TEST_F(PointQuery, LeavesOutDisabledInactiveAndEdgeColliders) {
  // Everything here lies at the origin, so each collider would be a candidate if its state or kind
  // did not rule it out. An edge encloses no area for a point to be in.
  auto* disabled = Make("disabled")->AddComponent<BoxCollider2D>();
  disabled->SetEnabled(false);
  Object* hidden = Make("hidden");
  hidden->AddComponent<CircleCollider2D>();
  hidden->SetActive(false);
  Make("line")->AddComponent<EdgeCollider2D>();

  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
  EXPECT_FALSE(disabled->OverlapPoint({0, 0}));

  disabled->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), std::vector<Collider2D*>{disabled});
}

TEST_F(PointQuery, AnswersInEnablingOrder) {
  auto* first = Make("first")->AddComponent<CircleCollider2D>();
  auto* second = Make("second")->AddComponent<BoxCollider2D>();
  // Switching off and on again moves the first collider behind the second, so the order is not
  // that of creation.
  first->SetEnabled(false);
  first->SetEnabled(true);

  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{second, first}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), second);
}

// A bare World with no PhysicsSystem added: the queries must work from the shapes alone.
TEST(PointQueryWithoutPhysics, StillTestsShapes) {
  World world;
  Object* o = world.CreateObject("card");
  o->SetLayer(kCardsLayer);
  auto* box = o->AddComponent<BoxCollider2D>();

  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}, LayerMask::Of(kCardsLayer)), box);
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}, LayerMask::Of(kPartsLayer)), nullptr);
}

TEST(LayerMaskNames, NamesLayersAndBuildsMasks) {
  LayerMask::SetLayerName(kPartsLayer, "Parts");
  EXPECT_EQ(LayerMask::NameToLayer("Parts"), kPartsLayer);
  // Layer 5 answers to "UI" without being named here. A name that is not known adds no bits to the
  // mask.
  EXPECT_EQ(LayerMask::GetMask({"Parts", "UI", "nothing"}),
            LayerMask::Of(kPartsLayer) | LayerMask::Of(5));
  EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
  EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, -1));
}

}  // namespace
}  // namespace eng::test
