// A headless world with physics, and shorthands for the objects the physics tests build.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng::test {

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() : physics(world.AddSystem(std::make_unique<PhysicsSystem>())) {}

  // The position is set after parenting and is in world space, so a child is placed where it
  // should stand and not relative to its parent.
  Object* Make(const std::string& name, Vec2 at = {}, Transform* parent = nullptr) {
    Object* o = world.CreateObject(name, parent);
    o->transform().SetPosition(at);
    return o;
  }
  EdgeCollider2D* Ground(float y = 0, float halfWidth = 50) {
    auto* edge = Make("ground", {0, y})->AddComponent<EdgeCollider2D>();
    edge->points = {{-halfWidth, 0}, {halfWidth, 0}};
    return edge;
  }
  // Mass follows from the box's area, so the default 1 x 1 crate weighs 1 kg.
  Rigidbody2D* Crate(Vec2 at, Vec2 size = {1, 1}) {
    Object* o = Make("crate", at);
    o->AddComponent<BoxCollider2D>()->size = size;
    return o->AddComponent<Rigidbody2D>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(World::kFixedDeltaTime);
  }

  // The world must be declared before the reference: members are initialised in this order, and
  // physics is bound to the system that the world has just been given.
  World world;
  PhysicsSystem& physics;
};

}  // namespace eng::test
