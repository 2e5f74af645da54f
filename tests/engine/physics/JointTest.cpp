#include <gtest/gtest.h>

#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

class Joints : public PhysicsFixture {
 protected:
  // A chassis with two wheels hung on wheel joints; the wheels are children of the chassis
  // with bodies of their own, as assembled cars are.
  Rigidbody2D* Car(Vec2 at, std::vector<WheelJoint2D*>& joints) {
    Rigidbody2D* chassis = Crate(at, {2, 0.4f});
    for (float dx : {-0.8f, 0.8f}) {
      Object* wheel = Make("wheel", at + Vec2{dx, -0.4f}, &chassis->transform());
      wheel->AddComponent<CircleCollider2D>()->radius = 0.3f;
      auto* body = wheel->AddComponent<Rigidbody2D>();
      auto* joint = chassis->object().AddComponent<WheelJoint2D>();
      joint->anchor = wheel->transform().localPosition().xy();
      joint->connectedBody = body;
      joint->suspension = {0.6f, 6, 90};
      joints.push_back(joint);
    }
    return chassis;
  }
};

TEST_F(Joints, WheelMotorsDriveACarAlongFlatGround) {
  Ground(0);
  std::vector<WheelJoint2D*> joints;
  Rigidbody2D* car = Car({0, 0.8f}, joints);

  for (int i = 0; i < 100; ++i) {
    for (auto* j : joints) j->SetMotor({-720, j->motor.maxMotorTorque});
    Steps(1);
  }
  EXPECT_EQ(physics.jointCount(), 2);
  EXPECT_GT(car->transform().position().x, 2);
  EXPECT_LT(std::abs(car->transform().eulerZ()), 10);
  for (auto* j : joints) {
    const Vec2 wheel = j->connectedBody->transform().position().xy();
    const Vec2 anchor = car->transform().TransformPoint(j->anchor).xy();
    EXPECT_LT(Vec2::Distance(wheel, anchor), 0.15f);
    EXPECT_NEAR(j->jointSpeed(), -720, 40);
  }
}

TEST_F(Joints, DestroyingAJointAtTheEndOfTheFrameFreesTheWheel) {
  Object* post = Make("post", {0, 5});
  post->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D* wheel = Crate({0, 4});
  auto* joint = post->AddComponent<WheelJoint2D>();
  joint->anchor = {0, -1};
  joint->connectedBody = wheel;
  Steps(50);
  EXPECT_NEAR(wheel->transform().position().y, 4, 0.2f);  // the spring holds it

  world.Destroy(joint);
  EXPECT_TRUE(joint->isConnected());  // until the frame ends
  Steps(1);
  EXPECT_EQ(post->GetComponent<WheelJoint2D>(), nullptr);
  EXPECT_EQ(physics.jointCount(), 0);
  Steps(25);
  EXPECT_LT(wheel->transform().position().y, 3);  // half a second of free fall
}

TEST_F(Joints, ABodyGoingFirstTakesItsJointsWithIt) {
  std::vector<WheelJoint2D*> joints;
  Car({0, 3}, joints);
  Steps(2);
  ASSERT_EQ(physics.jointCount(), 2);

  world.DestroyImmediate(&joints[0]->connectedBody->object());
  EXPECT_EQ(physics.jointCount(), 1);
  EXPECT_FALSE(joints[0]->isConnected());
  Steps(5);
  EXPECT_EQ(physics.jointCount(), 1);
  world.DestroyImmediate(joints[0]);
  world.DestroyImmediate(joints[1]);
  EXPECT_EQ(physics.jointCount(), 0);
}

TEST_F(Joints, AnOverloadedJointBreaks) {
  Object* hook = Make("hook", {0, 5});
  hook->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D* load = Crate({0, 4});
  auto* joint = hook->AddComponent<HingeJoint2D>();
  joint->anchor = {0, -1};
  joint->connectedBody = load;
  joint->breakForce = 5;  // the 1 kg load weighs 9.81 N

  world.Step(2 * World::kFixedDeltaTime);  // the second step must not remake it
  EXPECT_EQ(hook->GetComponent<HingeJoint2D>(), nullptr);
  EXPECT_EQ(physics.jointCount(), 0);
  EXPECT_LT(load->transform().position().y, 3.999f);  // it fell for a step
}

TEST_F(Joints, FixedAndHingeJointsHoldTheirBodiesTogether) {
  Ground(0);
  Rigidbody2D* a = Crate({0, 3});
  Rigidbody2D* b = Crate({1.5f, 3});
  Rigidbody2D* c = Crate({3, 3});
  auto* weld = a->object().AddComponent<FixedJoint2D>();
  weld->connectedBody = b;
  weld->anchor = {0.75f, 0};
  auto* hinge = b->object().AddComponent<HingeJoint2D>();
  hinge->connectedBody = c;
  hinge->anchor = {0.75f, 0};
  hinge->useLimits = true;
  hinge->limits = {-10, 10};
  a->SetAngularVelocity(90);

  Steps(100);
  EXPECT_NEAR(Vec2::Distance(a->position(), b->position()), 1.5f, 0.02f);
  EXPECT_NEAR(b->rotation() - a->rotation(), 0, 1);
  EXPECT_NEAR(Vec2::Distance(b->position(), c->position()), 1.5f, 0.05f);
  EXPECT_LE(std::abs(hinge->jointAngle()), 11);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A wheel hung under a post that does not move, so the joint's speed is the wheel's own spin.
class HungWheel : public Joints {
 protected:
  WheelJoint2D* Hang(Vec2 at, float frequency = 6) {
    Object* post = Make("post", at);
    post->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Object* wheel = Make("wheel", at + Vec2{0, -1});
    wheel->AddComponent<CircleCollider2D>()->radius = 0.4f;
    auto* joint = post->AddComponent<WheelJoint2D>();
    joint->anchor = {0, -1};
    joint->connectedBody = wheel->AddComponent<Rigidbody2D>();
    joint->suspension = {0.6f, frequency, 90};
    return joint;
  }
};

struct MotorCase {
  const char* name;
  float speed, torque;
  float expectedAfterHalfASecond;
};

TEST_F(HungWheel, TheMotorSpinsTheWheelUpToItsSpeedWithinItsTorque) {
  // The wheel's inertia is m r^2 / 2 = 0.5 * 0.4^2 * pi * 0.4^2 / 2 ~ 0.0201 kg m2.
  const float inertia = 3.14159265f * 0.16f * 0.16f / 2;
  const MotorCase cases[] = {
      {"forwards", 720, 10000, 720},
      {"backwards", -360, 10000, -360},
      // 0.01 N m for half a second adds 0.005 / I rad/s, well short of the speed asked.
      {"held back by its torque", 720, 0.01f, 0.005f / inertia / kDegToRad},
  };
  float x = 0;
  for (const MotorCase& c : cases) {
    WheelJoint2D* joint = Hang({x, 10});
    joint->SetMotor({c.speed, c.torque});
    Steps(25);
    EXPECT_NEAR(joint->jointSpeed(), c.expectedAfterHalfASecond, 2) << c.name;
    EXPECT_NEAR(joint->connectedBody->angularVelocity(), c.expectedAfterHalfASecond, 2) << c.name;
    x += 5;
  }
}

TEST_F(HungWheel, TheSuspensionSagsByGravityOverItsSpringRate) {
  // A spring of frequency f under its own load sags g / (2 pi f)^2.
  for (float f : {2.f, 6.f}) {
    WheelJoint2D* joint = Hang({f * 10, 10}, f);
    Steps(150);
    const float omega = 2 * 3.14159265f * f;
    EXPECT_NEAR(joint->jointTranslation(), -9.81f / (omega * omega), 0.01f) << f;
  }
}

TEST_F(Joints, ADestroyedJointLetsBothBodiesGoTheirOwnWayAtOnce) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* a = Crate({0, 0});
  Rigidbody2D* b = Crate({1.5f, 0});
  auto* hinge = a->object().AddComponent<HingeJoint2D>();
  hinge->connectedBody = b;
  hinge->anchor = {0.75f, 0};
  Steps(1);
  ASSERT_EQ(physics.jointCount(), 1);

  world.DestroyImmediate(hinge);
  EXPECT_EQ(physics.jointCount(), 0);
  a->SetVelocity({-2, 0});
  Steps(25);
  EXPECT_NEAR(a->transform().position().x, -1, 0.01f);
  EXPECT_NEAR(b->transform().position().x, 1.5f, 1e-4);  // nothing pulls it along
  EXPECT_NEAR(b->velocity().x, 0, 1e-4);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A limb that is only a body (no collider of its own) pinned to the car at two points, as the
// driver figure's arm pieces are. Box2D gives such a body no rotational inertia at all, which
// would make it, and everything pinned to it at two points, unable to turn.
TEST_F(Joints, ABodyWithoutCollidersTurnsWithWhatItIsPinnedTo) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* car = Crate({0, 0}, {2, 1});
  car->SetAngularDrag(0);
  Object* arm = Make("arm", {0.5f, 0}, &car->transform());
  auto* limb = arm->AddComponent<Rigidbody2D>();
  for (float dx : {-0.3f, 0.3f}) {
    auto* pin = arm->AddComponent<HingeJoint2D>();
    pin->anchor = {dx, 0};
    pin->connectedBody = car;
  }
  car->SetAngularVelocity(90);
  car->SetVelocity({2, 0});
  Steps(50);
  EXPECT_GT(car->rotation(), 30);  // it turned, slowed only by the limb's own share
  EXPECT_NEAR(limb->rotation(), car->rotation(), 1);
  EXPECT_GT(car->position().x, 1);     // and travelled
  EXPECT_NEAR(limb->mass(), 1, 1e-4);  // the physics defaults for a body that has no shape
  limb->SetMass(0.25f);
  EXPECT_NEAR(limb->mass(), 0.25f, 1e-6);
  limb->AddTorque(0.01f, ForceMode2D::Impulse);  // it can still be set turning on its own
  EXPECT_GT(std::abs(limb->angularVelocity() - car->angularVelocity()), 1);
}

}  // namespace
}  // namespace eng::test
