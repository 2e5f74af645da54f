/*
 * Drops and throws bodies at colliders and checks which collision and trigger reports reach the
 * listeners on both sides. A Recorder component on each object of interest copies every report it
 * gets while Steps advances the world, and the test reads those logs once the stepping is over.
 * Reports are mirrored: each listener sees itself as the collider and the opposite side as the
 * other, so normals and relative velocities change sign between the two logs. Recorder can also
 * destroy objects from inside the callback.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

class Recorder : public ComponentT<Recorder>, public CollisionListener2D {
 public:
  std::vector<Collision2D> entered, exited;
  std::vector<Collider2D*> triggersEntered, triggersExited;
  bool destroyOtherOnHit = false;
  bool destroySelfOnHit = false;

  // The hit is logged before anything is destroyed. Destroying its own object comes last, because
  // this component goes with it and destroySelfOnHit must still be readable after the other object
  // has gone.
  void OnCollisionEnter2D(const Collision2D& c) override {
    entered.push_back(c);
    if (destroyOtherOnHit) world().DestroyImmediate(&c.otherObject());
    if (destroySelfOnHit) world().DestroyImmediate(&object());
  }
  void OnCollisionExit2D(const Collision2D& c) override { exited.push_back(c); }
  void OnTriggerEnter2D(Collider2D& other) override { triggersEntered.push_back(&other); }
  void OnTriggerExit2D(Collider2D& other) override { triggersExited.push_back(&other); }
};

using Contacts = PhysicsFixture;

TEST_F(Contacts, ACollisionReportsItsContactsToTheColliderAndToItsBody) {
  auto* ground = Ground(0);
  auto* groundLog = ground->object().AddComponent<Recorder>();
  Object* car = Make("car", {0, 3});
  auto* body = car->AddComponent<Rigidbody2D>();
  auto* carLog = car->AddComponent<Recorder>();
  // The box sits on a child that has no body of its own, so it belongs to the car's body. One
  // landing must therefore reach the bumper, which holds the collider, and the car, which holds
  // the body.
  Object* bumper = Make("bumper", {0, 3}, &car->transform());
  auto* box = bumper->AddComponent<BoxCollider2D>();
  auto* bumperLog = bumper->AddComponent<Recorder>();

  // The box's underside starts at 2.5 m, so it lands after about 0.7 s, some 36 of these 0.02 s
  // steps. The rest show that resting on the ground adds no second enter and no exit.
  Steps(60);

  ASSERT_EQ(carLog->entered.size(), 1u);
  ASSERT_EQ(bumperLog->entered.size(), 1u);
  ASSERT_EQ(groundLog->entered.size(), 1u);
  const Collision2D& hit = carLog->entered[0];
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.otherCollider, ground);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(hit.otherRigidbody, nullptr);
  EXPECT_EQ(&hit.otherObject(), &ground->object());
  ASSERT_FALSE(hit.contacts.empty());
  float impulse = 0;
  for (const ContactPoint2D& p : hit.contacts) {
    EXPECT_NEAR(p.point.y, 0, 0.05f);
    EXPECT_NEAR(p.normal.y, 1, 1e-4);  // from the ground towards the car
    impulse += p.normalImpulse;
  }
  EXPECT_GT(impulse, 0.5f);  // a 1 kg box landing at about 7 m/s
  // The relative velocity is the other side's minus one's own: 0 - (-7) = 7 for the car, and -7
  // for the ground.
  EXPECT_GT(hit.relativeVelocity.y, 5);
  EXPECT_NEAR(groundLog->entered[0].contacts[0].normal.y, -1, 1e-4);
  EXPECT_LT(groundLog->entered[0].relativeVelocity.y, -5);
  EXPECT_TRUE(carLog->exited.empty());
}

TEST_F(Contacts, ATriggerReportsEnterAndExitOnce) {
  Object* zone = Make("zone", {0, 0});
  auto* area = zone->AddComponent<BoxCollider2D>();
  area->isTrigger = true;
  area->size = {4, 1};
  auto* zoneLog = zone->AddComponent<Recorder>();
  Object* coin = Make("coin", {0, 2});
  coin->AddComponent<Rigidbody2D>();
  auto* coinShape = coin->AddComponent<CircleCollider2D>();
  coinShape->radius = 0.2f;
  auto* coinLog = coin->AddComponent<Recorder>();

  // The zone spans y from -0.5 to 0.5 and the coin's radius is 0.2, so it enters at 0.7 and is
  // clear at -0.7, about 0.75 s into these 1.5 s.
  Steps(75);  // falls through the zone and out below

  EXPECT_EQ(zoneLog->triggersEntered, std::vector<Collider2D*>{coinShape});
  EXPECT_EQ(zoneLog->triggersExited, std::vector<Collider2D*>{coinShape});
  EXPECT_EQ(coinLog->triggersEntered, std::vector<Collider2D*>{area});
  EXPECT_EQ(coinLog->triggersExited, std::vector<Collider2D*>{area});
  EXPECT_TRUE(zoneLog->entered.empty());
  EXPECT_LT(coin->transform().position().y, -1);
}

TEST_F(Contacts, ListenersMayDestroyEitherSide) {
  struct Case {
    bool other, self;
  } cases[] = {{true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    auto* ground = Ground(0);
    auto* groundLog = ground->object().AddComponent<Recorder>();
    groundLog->destroyOtherOnHit = c.other;
    groundLog->destroySelfOnHit = c.self;
    Rigidbody2D* crate = Crate({0, 1});
    // The raw pointers dangle once the listener has destroyed their objects. A Ref reads as null
    // then, which is what the checks below compare with the case's flags.
    Ref<Object> crateObject = &crate->object();
    Ref<Object> groundObject = &ground->object();

    Steps(30);
    EXPECT_EQ(crateObject.get() == nullptr, c.other);
    EXPECT_EQ(groundObject.get() == nullptr, c.self);
    // Whatever the listener left alive is removed here, and a side already gone is passed as null.
    // The body count must return to 0 so that the next case starts in an empty world.
    world.DestroyImmediate(crateObject.get());
    world.DestroyImmediate(groundObject.get());
    Steps(1);
    EXPECT_EQ(physics.bodyCount(), 0);
  }
}

TEST_F(Contacts, IgnoredLayersPassThroughEachOther) {
  Ground(0)->object().SetLayer(8);
  Rigidbody2D* ghost = Crate({0, 1});
  ghost->object().SetLayer(9);
  Physics2D::IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped, because ignoring a pair holds in both directions.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));

  Steps(50);
  EXPECT_LT(ghost->transform().position().y, -1);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// With bounciness e the body leaves at e times its speed, so the impulse is 1 + e times its
// momentum: 1 when it stops, 2 when it comes straight back.
struct ImpactCase {
  const char* name;
  float bounciness;
  float impulsePerMomentum;  // total normal impulse over the body's momentum before the hit
};

TEST_F(Contacts, AHitReportsTheImpulseThatTurnedTheBodyAndTheSpeedItClosedAt) {
  Physics2D::SetGravity({0, 0});
  const ImpactCase cases[] = {
      {"dead stop", 0, 1},
      {"full bounce", 1, 2},
  };
  // Earlier walls and crates stay in the world, so each case gets a row of its own 10 m further
  // up, well beyond the 4 m walls.
  float y = 0;
  for (const ImpactCase& c : cases) {
    Object* wall = Make("wall", {3, y});
    wall->AddComponent<BoxCollider2D>()->size = {1, 4};
    Rigidbody2D* crate = Crate({0, y});
    crate->object().GetComponent<BoxCollider2D>()->density = 2;  // 2 kg
    crate->sharedMaterial = PhysicsMaterial2D{0.4f, c.bounciness};
    auto* log = crate->object().AddComponent<Recorder>();
    auto* wallLog = wall->AddComponent<Recorder>();
    crate->SetVelocity({5, 0});
    Steps(50);

    ASSERT_EQ(log->entered.size(), 1u) << c.name;
    const Collision2D& hit = log->entered[0];
    float impulse = 0;
    for (const ContactPoint2D& p : hit.contacts) {
      EXPECT_NEAR(p.normal.x, -1, 1e-4) << c.name;  // from the wall towards the crate
      impulse += p.normalImpulse;
    }
    // The crate brings 2 kg * 5 m/s = 10, so about 10 is expected for the dead stop and 20 for the
    // full bounce. The impulse is summed because it is shared among the contact points.
    EXPECT_NEAR(impulse, 2 * 5 * c.impulsePerMomentum, 1) << c.name;
    EXPECT_NEAR(hit.relativeVelocity.x, -5, 0.1f) << c.name;  // the wall's speed minus the crate's
    ASSERT_EQ(wallLog->entered.size(), 1u) << c.name;
    EXPECT_NEAR(wallLog->entered[0].relativeVelocity.x, 5, 0.1f) << c.name;
    y += 10;
  }
}

}  // namespace
}  // namespace eng::test
