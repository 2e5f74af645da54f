/*
 * Takes apart a jointed car tree in different orders and checks that the physics side keeps
 * nothing behind. CarTree builds the tree, and the counts of joints, bodies and fixtures in the
 * physics system are compared with what the remaining components should own. The same counts are
 * followed through scene loads and through copying a tree. Several tests step once more after the
 * removal, so that the simulation also runs on what is left.
 */
#include <gtest/gtest.h>

#include "engine/physics/Joint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

class Removal : public PhysicsFixture {
 protected:
  // Builds three bodies (the figure and two wheels), two joints and four colliders. The root has
  // no body, and the box on the body part belongs to the figure's body. The counts in the tests
  // below rest on these numbers.
  Object* CarTree() {
    Object* car = Make("car", {0, 2});
    Object* figure = Make("figure", {0, 2}, &car->transform());
    figure->AddComponent<Rigidbody2D>();
    figure->AddComponent<PolygonCollider2D>();
    Make("body part", {1, 2}, &figure->transform())->AddComponent<BoxCollider2D>();
    for (float dx : {-1.f, 1.f}) {
      Object* wheel = Make("wheel", {dx, 1}, &figure->transform());
      wheel->AddComponent<CircleCollider2D>();
      auto* joint = figure->AddComponent<WheelJoint2D>();
      joint->connectedBody = wheel->AddComponent<Rigidbody2D>();
      // The figure is at y = 2 and the wheels at y = 1, so an anchor 1 below the figure falls on
      // the wheel's centre.
      joint->anchor = {dx, -1};
    }
    return car;
  }
};

TEST_F(Removal, RemovingEveryJointBodyAndColliderOfATreeLeavesNone) {
  Object* car = CarTree();
  Steps(3);
  ASSERT_EQ(physics.jointCount(), 2);
  ASSERT_EQ(physics.bodyCount(), 3);

  // Joints go first, then bodies, then colliders, each list in reverse. Each list is fetched only
  // after the previous kind is gone, and no step runs in between, as that would give the bodiless
  // colliders static bodies.
  auto joints = car->GetComponentsInChildren<Joint2D>();
  for (auto it = joints.rbegin(); it != joints.rend(); ++it) world.DestroyImmediate(*it);
  auto bodies = car->GetComponentsInChildren<Rigidbody2D>();
  for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) world.DestroyImmediate(*it);
  auto colliders = car->GetComponentsInChildren<Collider2D>();
  for (auto it = colliders.rbegin(); it != colliders.rend(); ++it) world.DestroyImmediate(*it);

  EXPECT_TRUE(car->GetComponentsInChildren<Joint2D>().empty());
  EXPECT_TRUE(car->GetComponentsInChildren<Rigidbody2D>().empty());
  EXPECT_TRUE(car->GetComponentsInChildren<Collider2D>().empty());
  EXPECT_EQ(physics.jointCount(), 0);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(physics.fixtureCount(), 0);
  Steps(3);
}

TEST_F(Removal, ComponentsMayGoInAnyOrder) {
  Object* car = CarTree();
  Steps(3);
  // The bodies go while the joint components still refer to them, so their joints in the
  // simulation must go with them.
  for (Rigidbody2D* b : car->GetComponentsInChildren<Rigidbody2D>()) world.DestroyImmediate(b);
  EXPECT_EQ(physics.jointCount(), 0);
  EXPECT_EQ(physics.bodyCount(), 0);
  Steps(1);
  EXPECT_EQ(physics.bodyCount(), 4);  // the colliders left behind turn static at the next step
  // Destroy only takes effect at the end of the frame, hence the step before the count.
  for (Collider2D* c : car->GetComponentsInChildren<Collider2D>()) world.Destroy(c);
  Steps(1);
  EXPECT_EQ(physics.bodyCount(), 0);
  world.DestroyImmediate(car);
  Steps(1);
}

TEST_F(Removal, ASceneLoadClearsThePhysicsOfTheOldScene) {
  world.RegisterScene("Garage", [this](World&) { CarTree(); });
  world.RegisterScene("Road", [this](World&) { Ground(0); });
  world.LoadSceneNow("Garage");
  Steps(5);
  world.LoadSceneNow("Road");
  // Counted straight after the load, with no step in between: the old scene's bodies must already
  // be gone.
  EXPECT_EQ(physics.jointCount(), 0);
  EXPECT_EQ(physics.bodyCount(), 1);  // the ground's
  Steps(1);
}

// The Box2D world is made anew after a load that leaves nothing in it (what it kept for the old
// scene goes with it): the next scene simulates under the same gravity; a body that survives
// the load keeps the world it lives in.
TEST_F(Removal, TheNextSceneAndABodyThatSurvivesTheLoadSimulateAsBefore) {
  // Set to -20 rather than left alone, so that a newly made Box2D world that fell back to its
  // default gravity would show.
  physics.SetGravity({0, -20});
  world.RegisterScene("Garage", [this](World&) { CarTree(); });
  world.RegisterScene("Road", [this](World&) { Ground(0); });
  world.LoadSceneNow("Garage");
  Steps(5);
  world.LoadSceneNow("Road");
  EXPECT_EQ(physics.gravity().y, -20);
  Rigidbody2D* falling = Crate({0, 3});
  world.DontDestroyOnLoad(falling->object());
  // After 0.2 s the crate has dropped only about 0.4 m, so the load happens while it is still in
  // the air.
  Steps(10);
  world.LoadSceneNow("Road");
  Steps(200);
  EXPECT_EQ(physics.bodyCount(), 2);
  EXPECT_NEAR(falling->transform().position().y, 0.5f, 0.05f) << "resting on the new ground";
}

TEST_F(Removal, ACopiedTreeGetsBodiesAndJointsOfItsOwn) {
  Object* car = CarTree();
  Steps(1);
  Object* copy = world.Instantiate(*car);
  Steps(1);
  EXPECT_EQ(physics.jointCount(), 4);
  EXPECT_EQ(physics.bodyCount(), 6);
  // Counts alone would not show a copied joint still tied to a wheel of the original car, so each
  // connected body must lie within the copy.
  for (auto* j : copy->GetComponentsInChildren<WheelJoint2D>())
    EXPECT_TRUE(j->connectedBody->transform().IsChildOf(copy->transform()));
}

}  // namespace
}  // namespace eng::test
