/*
 * Lays out a road along x and puts a driven car near its start. BuildCarScene adds the physics
 * system, then the ground, coins and crates, and the car last. Car hands its body and wheel joints
 * to a Driver component, which from then on sets the motors and rights the body on every fixed
 * step. Positions come from the loop counters alone, so the same sizes give the same scene each
 * time.
 */
#include "CarScene.h"

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ground/SplineGround.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace bench {
namespace {

using namespace eng;

// Drives the wheels and tilts the body each physics step, as the game's car controller does.
class Driver : public ComponentT<Driver> {
 public:
  std::vector<Ref<WheelJoint2D>> wheels;
  Ref<Rigidbody2D> body;
  float fuel = 75;

 protected:
  void FixedUpdate() override {
    fuel -= 2.5f * World::kFixedDeltaTime;
    // The speed is -1445 on every step, and the joint's own torque limit is passed back unchanged.
    for (auto& w : wheels)
      if (WheelJoint2D* joint = w.get())
        joint->SetMotor({-170 * 8.5f, joint->motor.maxMotorTorque});
    // Pushes against the tilt, but only beyond 20 either way: at 25 the torque is -30 times the
    // mass, at -25 it is +30 times, and at 15 there is none. Scaling by mass keeps the effect
    // alike for light and heavy cars.
    if (Rigidbody2D* b = body.get(); b && std::abs(b->rotation()) > 20)
      b->AddTorque(b->rotation() > 0 ? -30 * b->mass() : 30 * b->mass());
  }
};

// Nine control points 5 units apart make a piece 40 units long, the spacing BuildCarScene uses;
// change one and the other must follow. The start x also shifts the sine, so the pieces differ in
// shape.
void GroundPiece(World& world, float x0) {
  Object* o = world.CreateObject("ground");
  auto* ground = o->AddComponent<SplineGround>();
  // The polygon added at the end is to be the only collider, so the spline must not make its own.
  ground->SetAutoGenerateCollider(false);
  std::vector<Vec2> control;
  for (int k = 0; k <= 8; ++k) control.push_back({x0 + k * 5.f, 1.2f * std::sin(k * 0.9f + x0)});
  ground->SetControlPoints(control);
  // The solid strip under the line, as the road's converter makes it.
  std::vector<Vec2> outline = ground->SurfacePoints();
  for (auto it = ground->SurfacePoints().rbegin(); it != ground->SurfacePoints().rend(); ++it)
    outline.push_back({it->x, it->y - 0.2f});
  o->AddComponent<PolygonCollider2D>()->SetPoints(outline);
}

// Only the figure and the wheels are given rigid bodies. The head and the parts have just
// colliders, so they count towards the figure's body.
void Car(World& world, const CarSceneSize& size) {
  Object* figure = world.CreateObject("figure");
  figure->transform().SetPosition({3, 3.5f, 0});
  auto* body = figure->AddComponent<Rigidbody2D>();
  body->SetAngularDrag(3);
  body->interpolate = true;
  figure->AddComponent<BoxCollider2D>()->size = {0.5f, 0.8f};
  Object* head = world.CreateObject("head", &figure->transform());
  head->transform().SetLocalPosition({0, 0.7f, 0});
  head->AddComponent<CircleCollider2D>()->radius = 0.3f;
  for (int i = 0; i < size.parts; ++i) {
    Object* part = world.CreateObject("part", &figure->transform());
    // Spreads the parts evenly from -1.2 to 1.2; eight of them stand about 0.34 apart. The max
    // keeps a single part from dividing by zero and puts it at -1.2.
    part->transform().SetLocalPosition({-1.2f + 2.4f * i / std::max(1, size.parts - 1), -0.4f, 0});
    auto* poly = part->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-0.2f, -0.15f}, {0.2f, -0.15f}, {0.25f, 0.1f}, {0, 0.2f}, {-0.25f, 0.1f}});
  }
  auto* driver = figure->AddComponent<Driver>();
  driver->body = body;
  for (int i = 0; i < size.wheels; ++i) {
    // Two wheels stand at -1 and 1, three at -1, 0 and 1, and a single one at -1.
    const float x = -1 + 2.f * i / std::max(1, size.wheels - 1);
    Object* wheel = world.CreateObject("wheel", &figure->transform());
    wheel->transform().SetLocalPosition({x, -0.8f, 0});
    wheel->AddComponent<CircleCollider2D>()->radius = 0.4f;
    auto* joint = figure->AddComponent<WheelJoint2D>();
    auto* wheelBody = wheel->AddComponent<Rigidbody2D>();
    wheelBody->sharedMaterial = PhysicsMaterial2D{1, 0};
    joint->connectedBody = wheelBody;
    // Matches the wheel's local position, so the joint does not start out stretched.
    joint->anchor = {x, -0.8f};
    joint->suspension = {0.6f, 6, 90};
    driver->wheels.push_back(joint);
  }
}

}  // namespace

// With the default sizes the ground is 240 units long, the coins end at 207.3 and the crates at
// 177, so all of them are above ground. Larger counts need more ground pieces.
void BuildCarScene(World& world, const CarSceneSize& size) {
  world.AddSystem(std::make_unique<PhysicsSystem>());
  for (int i = 0; i < size.groundPieces; ++i) GroundPiece(world, i * 40.f);
  for (int i = 0; i < size.coins; ++i) {
    Object* coin = world.CreateObject("coin");
    coin->transform().SetPosition({5 + i * 1.7f, 3, 0});
    auto* c = coin->AddComponent<CircleCollider2D>();
    c->isTrigger = true;
    c->radius = 0.3f;
  }
  for (int i = 0; i < size.crates; ++i) {
    Object* crate = world.CreateObject("crate");
    crate->transform().SetPosition({12 + i * 15.f, 3, 0});
    crate->AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
    crate->AddComponent<Rigidbody2D>();
  }
  Car(world, size);
}

}  // namespace bench
