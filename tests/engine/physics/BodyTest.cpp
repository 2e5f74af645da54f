#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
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
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(crate->velocity().y, 0, 0.05f);
}

TEST_F(Bodies, MovingTheTransformFromCodeTeleportsTheBody) {
  Rigidbody2D* crate = Crate({0, 0});
  crate->SetGravityScale(0);
  Steps(1);
  crate->transform().SetPosition({5, 7, 0});
  crate->transform().SetEulerZ(30);
  Steps(1);
  EXPECT_NEAR(crate->position().x, 5, 1e-4);
  EXPECT_NEAR(crate->position().y, 7, 1e-4);
  EXPECT_NEAR(crate->rotation(), 30, 1e-3);
}

TEST_F(Bodies, MassComesFromTheColliderAreasUnlessSet) {
  Rigidbody2D* crate = Crate({0, 0}, {2, 1});
  crate->object().GetComponent<BoxCollider2D>()->density = 2;
  Steps(1);
  EXPECT_NEAR(crate->mass(), 4, 1e-4);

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
  crate->AddForce({10, 0});  // 1 kg for 0.02 s
  crate->AddTorque(1, ForceMode2D::Impulse);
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
  part->transform().SetPosition({10, 2, 0});
  const Vec3 held = part->transform().localPosition();
  Steps(25);

  EXPECT_EQ(part->GetComponent<Collider2D>()->attachedRigidbody(), faller);
  EXPECT_GT(faller->mass(), fallerMass);
  EXPECT_EQ(part->transform().localPosition(), held);
  EXPECT_NEAR(part->transform().position().y - faller->transform().position().y, held.y, 1e-4);
  EXPECT_LT(part->transform().position().y, 1);
  EXPECT_EQ(Physics2D::OverlapPoint(part->transform().position().xy()),
            part->GetComponent<Collider2D>());
}

TEST_F(Bodies, APartGivenABodyOfItsOwnTakesAnImpulseAtOnce) {
  Rigidbody2D* car = Crate({0, 5}, {2, 1});
  Object* part = Make("part", {3, 5}, &car->transform());
  part->AddComponent<BoxCollider2D>();
  Steps(1);
  const float carMass = car->mass();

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
  world.Step(World::kFixedDeltaTime / 2);  // no step in this frame: halfway between steps
  const float shown = crate->transform().position().x;
  EXPECT_NEAR(shown, crate->position().x - 0.1f, 1e-3);
  world.Step(World::kFixedDeltaTime);  // the body carries on from its own pose, not the shown one
  EXPECT_NEAR(crate->position().x, 0.6f, 1e-3);
}

}  // namespace
}  // namespace eng::test
