/*
 * Runs bodies and colliders through a real physics world and compares the results with values
 * worked out by hand. Steps(n) advances n fixed steps of 0.02 s, so 50 steps are one second. Tests
 * change transforms, parents, colliders or materials and usually step before reading the result.
 * Impulses and new bodies are also checked with no step in between, since they must act at once. A
 * collider belongs to the nearest body at or above it in the hierarchy, and much of the mass
 * checking rests on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, ACrateFallsUnderGravityAndComesToRestOnTheGround) {
  Ground(0);
  Rigidbody2D* crate = Crate({0, 20});

  Steps(50);  // one second of free fall
  EXPECT_NEAR(crate->transform().position().y, 20 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(crate->velocity().y, -9.81f, 0.2f);

  Steps(200);
  // The crate is one unit high, so its centre rests half a unit above the ground.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate->velocity().y, 0, 0.05f);
}

TEST_F(Bodies, MovingTheTransformFromCodeTeleportsTheBody) {
  Rigidbody2D* crate = Crate({0, 0});
  // Without gravity the crate keeps still, so any change in its pose comes from the transform.
  crate->SetGravityScale(0);
  Steps(1);
  crate->transform().SetPosition({5, 7, 0});
  crate->transform().SetEulerZ(30);
  // The step is where the body takes over the pose set on the transform; the body is read
  // afterwards, not the transform.
  Steps(1);
  EXPECT_NEAR(crate->position().x, 5, 1e-4);
  EXPECT_NEAR(crate->position().y, 7, 1e-4);
  EXPECT_NEAR(crate->rotation(), 30, 1e-3);
}

TEST_F(Bodies, MassComesFromTheColliderAreasUnlessSet) {
  Rigidbody2D* crate = Crate({0, 0}, {2, 1});
  crate->object().GetComponent<BoxCollider2D>()->density = 2;
  Steps(1);
  // The area of 2 * 1 times a density of 2 gives 4 kg.
  EXPECT_NEAR(crate->mass(), 4, 1e-4);

  // Setting a mass by hand switches off the automatic one. The impulse then shows that the new
  // mass is already in use: 1 / 0.25 = 4 m/s, without a step.
  crate->SetMass(0.25f);
  EXPECT_FALSE(crate->useAutoMass());
  EXPECT_NEAR(crate->mass(), 0.25f, 1e-6);
  crate->AddForce({1, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(crate->velocity().x, 4, 1e-4);
}

TEST_F(Bodies, ForcesAndTorquesAccelerateOverAStepImpulsesAtOnce) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* crate = Crate({0, 0});
  crate->SetAngularDrag(0);
  Steps(1);
  // A force acts during the next step: 10 N on 1 kg for 0.02 s gives 0.2 m/s. The torque impulse
  // below is different and must show in the spin before that step.
  crate->AddForce({10, 0});  // 1 kg for 0.02 s
  crate->AddTorque(1, ForceMode2D::Impulse);
  // An impulse of 1 over an inertia of 1/6 is 6 rad/s, or about 344 degrees per second, the unit
  // used by angularVelocity.
  EXPECT_NEAR(crate->angularVelocity(), 1 / (1 / 6.f) / kDegToRad, 0.5f);  // I = 1/6 kg m2
  Steps(1);
  EXPECT_NEAR(crate->velocity().x, 0.2f, 1e-4);
}

TEST_F(Bodies, AColliderReparentedUnderAnotherBodyMovesWithIt) {
  Object* holder = Make("holder", {0, 0});
  holder->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Rigidbody2D* faller = Crate({10, 0});
  Object* part = Make("part", {0, 2}, &holder->transform());
  part->AddComponent<CircleCollider2D>()->radius = 0.5f;
  Steps(1);
  const float fallerMass = faller->mass();

  part->transform().SetParent(&faller->transform());
  // The faller has already dropped a little in the first step, so the part's local height is not
  // exactly 2. It is read back on the next line instead of assumed.
  part->transform().SetPosition({10, 2, 0});
  const Vec3 held = part->transform().localPosition();
  // Half a second of falling is more than 1.2 units, which takes the part from y = 2 to below 1.
  Steps(25);

  EXPECT_EQ(part->GetComponent<Collider2D>()->attachedRigidbody(), faller);
  EXPECT_GT(faller->mass(), fallerMass);
  EXPECT_EQ(part->transform().localPosition(), held);
  EXPECT_NEAR(part->transform().position().y - faller->transform().position().y, held.y, 1e-4);
  EXPECT_LT(part->transform().position().y, 1);
  // The query asks the physics world itself, so it shows that the collider's shape has moved along
  // and not just the transform.
  EXPECT_EQ(Physics2D::OverlapPoint(part->transform().position().xy()),
            part->GetComponent<Collider2D>());
}

TEST_F(Bodies, APartGivenABodyOfItsOwnTakesAnImpulseAtOnce) {
  Rigidbody2D* car = Crate({0, 5}, {2, 1});
  Object* part = Make("part", {3, 5}, &car->transform());
  part->AddComponent<BoxCollider2D>();
  Steps(1);
  const float carMass = car->mass();

  // From here to the end there is no step. The new body must be ready for impulses right away (1 /
  // 0.5 = 2 m/s), and the car must already have lost the mass of the part.
  auto* own = part->AddComponent<Rigidbody2D>();
  own->SetMass(0.5f);
  own->AddForce({1, 0}, ForceMode2D::Impulse);
  own->AddTorque(0.1f, ForceMode2D::Impulse);

  EXPECT_NEAR(own->velocity().x, 2, 1e-4);
  EXPECT_GT(own->angularVelocity(), 1);
  EXPECT_LT(car->mass(), carMass);
}

TEST_F(Bodies, InterpolatedBodiesShowAPoseBetweenTheLastTwoSteps) {
  Rigidbody2D* crate = Crate({0, 0});
  crate->interpolate = true;
  crate->SetVelocity({10, 0});
  crate->SetGravityScale(0);
  Steps(2);
  // At 0.2 units per step the body is at 0.4 after two steps and was at 0.2 before. Halfway
  // between is 0.3, which is 0.1 behind the body.
  world.Step(World::kFixedDeltaTime / 2);  // no step in this frame: halfway between steps
  const float shown = crate->transform().position().x;
  EXPECT_NEAR(shown, crate->position().x - 0.1f, 1e-3);
  world.Step(World::kFixedDeltaTime);  // the body carries on from its own pose, not the shown one
  // One more step from 0.4 gives 0.6. Continuing from the displayed 0.3 would give 0.5.
  EXPECT_NEAR(crate->position().x, 0.6f, 1e-3);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Adds a helper for boxes of a given size and density, so that the mass of each part in a compound
// body is known in advance.
class Compound : public PhysicsFixture {
 protected:
  Collider2D* Box(Object* o, Vec2 size, float density) {
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->density = density;
    return box;
  }
};

TEST_F(Compound, MassIsTheSumOfAreaTimesDensityOverEveryColliderTheBodyGathers) {
  Rigidbody2D* car = Crate({0, 0}, {2, 1});
  car->object().GetComponent<BoxCollider2D>()->density = 2;  // 4 kg
  Object* wheel = Make("wheel", {1, -1}, &car->transform());
  auto* circle = wheel->AddComponent<CircleCollider2D>();
  circle->radius = 0.5f;
  circle->density = 0.5f;  // pi / 8 kg
  // The bracket sits two levels below the car, under a holder without a body, so colliders must be
  // gathered from deeper than the direct children.
  Object* bracket =
      Make("bracket", {0, 1}, &Make("holder", {0, 1}, &car->transform())->transform());
  // An L of three unit squares, concave: its area counts once, not by its convex pieces' hull.
  auto* l = bracket->AddComponent<PolygonCollider2D>();
  // The area is 3. A hull around these points would have 3.5, enough to fail the mass check below.
  l->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  Object* rider = Make("rider", {0, 2}, &car->transform());
  Box(rider, {1, 1}, 10);
  rider->AddComponent<Rigidbody2D>();  // a body of its own: its mass is not the car's
  Steps(1);
  const float expected = 4 + 3.14159265f / 8 + 3;
  EXPECT_NEAR(car->mass(), expected, 1e-3);
  EXPECT_NEAR(rider->GetComponent<Rigidbody2D>()->mass(), 10, 1e-4);

  // A disabled collider no longer adds mass, so the wheel's pi / 8 goes away at the next step.
  circle->SetEnabled(false);
  Steps(1);
  EXPECT_NEAR(car->mass(), expected - 3.14159265f / 8, 1e-3);
  l->density = 2;
  Steps(1);
  // The bracket now weighs 3 * 2 = 6 kg. After the reshape below it is a unit square at the same
  // density, 2 kg.
  EXPECT_NEAR(car->mass(), 4 + 6, 1e-3);
  l->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});  // reshaped after its fixtures were made
  Steps(1);
  EXPECT_NEAR(car->mass(), 4 + 2, 1e-3);
}

TEST_F(Compound, AColliderJoinsTheNearestBodyAboveItWhereverItIsMoved) {
  Rigidbody2D* outer = Crate({0, 10});
  Rigidbody2D* inner = Crate({0, 12});
  // The inner crate stays a body of its own under the outer one, so its mass of 1 is not part of
  // the outer mass.
  inner->transform().SetParent(&outer->transform());
  Object* part = Make("part", {0, 14}, &inner->transform());
  auto* box = Box(part, {1, 1}, 1);
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), inner);
  // Each crate has 1 kg and the part another 1 kg. The total of 3 stays the same when the part
  // moves; only its owner changes.
  EXPECT_NEAR(inner->mass(), 2, 1e-4);
  EXPECT_NEAR(outer->mass(), 1, 1e-4);

  part->transform().SetParent(&outer->transform());
  Steps(1);
  EXPECT_EQ(box->attachedRigidbody(), outer);
  EXPECT_NEAR(inner->mass(), 1, 1e-4);
  EXPECT_NEAR(outer->mass(), 2, 1e-4);

  // Out from under every body: a static collider that stays where it was left.
  part->transform().SetParent(nullptr);
  // The world position is noted after the parent is removed, and must be exactly the same half a
  // second later: with no body above it, nothing may move the part.
  const Vec3 left = part->transform().position();
  Steps(25);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_NEAR(outer->mass(), 1, 1e-4);
  EXPECT_EQ(part->transform().position(), left);
  EXPECT_LT(outer->transform().position().y, left.y - 1);
}

TEST_F(Bodies, AngularDragSlowsASpinAsTheBodySettingSays) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* free = Crate({0, 0});
  // The crates are 5 units apart and there is no gravity, so they never touch and only the drag
  // slows the spin.
  Rigidbody2D* dragged = Crate({5, 0});
  free->SetAngularDrag(0);
  dragged->SetAngularDrag(3);
  free->SetAngularVelocity(360);
  dragged->SetAngularVelocity(360);
  Steps(50);
  EXPECT_NEAR(free->angularVelocity(), 360, 0.01f);
  // Box2D damps by 1 / (1 + dt * drag) each step.
  EXPECT_NEAR(dragged->angularVelocity(), 360 * std::pow(1 / (1 + 0.02f * 3), 50.f), 0.5f);
}

TEST_F(Bodies, KinematicBodiesKeepTheirCourseAndPushWhatTheyMeet) {
  Ground(0);
  Object* pusher = Make("pusher", {-3, 0.5f});
  pusher->AddComponent<BoxCollider2D>();
  auto* kinematic = pusher->AddComponent<Rigidbody2D>();
  kinematic->SetBodyType(RigidbodyType2D::Kinematic);
  kinematic->SetVelocity({2, 0});
  Rigidbody2D* crate = Crate({0, 0.5f});
  Steps(1);
  kinematic->AddForce({-1000, 0});  // forces do not move it
  Steps(99);
  // 100 steps are 2 s, so at 2 m/s the pusher goes from -3 to 1 despite the crate and the force
  // against it.
  EXPECT_NEAR(pusher->transform().position().x, -3 + 2 * 2, 1e-3);
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4);  // no gravity either
  // The crate started in the pusher's path at 0, so it must now be ahead of it.
  EXPECT_GT(crate->transform().position().x, 1.5f);
}

// One combination of materials and the distance expected from it. An empty collider material means
// that the body's is used.
struct MaterialCase {
  const char* name;
  std::optional<PhysicsMaterial2D> body, collider;
  float minSlide, maxSlide;  // how far a crate sliding at 4 m/s gets in a second
};

TEST_F(Bodies, TheBodysMaterialGripsUnlessItsColliderHasItsOwn) {
  // Without friction the crate covers 4 units in a second. With friction 1 on both surfaces it
  // stops after about v² / 2g = 16 / 19.6 = 0.8 units, under the limit of 1.
  const MaterialCase cases[] = {
      {"ice on the body", PhysicsMaterial2D{0, 0}, std::nullopt, 3.9f, 4.1f},
      {"rubber on the body", PhysicsMaterial2D{1, 0}, std::nullopt, 0, 1.0f},
      {"the collider's ice wins", PhysicsMaterial2D{1, 0}, PhysicsMaterial2D{0, 0}, 3.9f, 4.1f},
  };
  auto* ground = Ground(0, 1000);
  ground->sharedMaterial = PhysicsMaterial2D{1, 0};
  float x = 0;
  for (const MaterialCase& c : cases) {
    Rigidbody2D* crate = Crate({x, 0.5f});
    crate->sharedMaterial = c.body;
    crate->object().GetComponent<BoxCollider2D>()->sharedMaterial = c.collider;
    // A few steps let the crate settle on the ground first, so that friction acts from the start
    // of the slide.
    Steps(5);
    crate->SetVelocity({4, 0});
    const float start = crate->transform().position().x;
    Steps(50);
    const float slid = crate->transform().position().x - start;
    EXPECT_GE(slid, c.minSlide) << c.name;
    EXPECT_LE(slid, c.maxSlide) << c.name;
    // Crates from earlier cases stay in the world. A gap of 50 is far more than one can slide, so
    // they can't collide.
    x += 50;
  }
}

TEST_F(Bodies, ABouncyBodyComesBackUp) {
  Ground(0);
  Rigidbody2D* ball = Crate({0, 5});
  ball->sharedMaterial = PhysicsMaterial2D{0.4f, 1};
  Rigidbody2D* dull = Crate({5, 5});
  float highest = 0;
  bool landed = false;
  // The fall of 4.5 units takes just under a second and the way up about as long, so three seconds
  // include the top of the first bounce.
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    if (ball->velocity().y > 0) landed = true;
    // Heights count only after the ball has turned upwards. Otherwise the starting height of 5
    // would pass the check without a bounce.
    if (landed) highest = std::max(highest, ball->transform().position().y);
  }
  EXPECT_GT(highest, 4);
  EXPECT_NEAR(dull->transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace eng::test
