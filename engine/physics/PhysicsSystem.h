// PhysicsSystem: the 2D physics of one World, over a Box2D world. Add one to the world at
// start-up; components find it through PhysicsSystem::Of. Each fixed step (0.02 s) it pushes
// changes made by code to Box2D (teleported bodies, re-parented or edited colliders, joints),
// steps, breaks overloaded joints, writes body poses back to the transforms and then delivers
// contact and trigger reports, never from inside the Box2D step.
//
// The components own their Box2D parts and give them back when disabled or destroyed, in any
// order; the system owns the b2World and outlives them (the World frees systems last). Once
// a scene load has left nothing in it, the b2World is made anew: Box2D keeps every block it
// ever handed out (bodies, fixtures, contacts) for reuse until its world goes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

class b2Body;
class b2World;

namespace eng {

class Collider2D;
class ContactRecorder;
class Joint2D;
class Rigidbody2D;
class World;

class PhysicsSystem final : public System {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsSystem(Vec2 gravity = {0, -9.81f});
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;

  // None when the world has no physics.
  static PhysicsSystem* Of(const World& world);

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // Layers collide with every layer unless told otherwise; a change applies to existing
  // colliders too. Triggers follow the same matrix.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  uint32_t CollisionMask(int layer) const;

  // Pushes what code changed since the last step to Box2D; steps do this on their own.
  void SyncTransforms();

  // Active and enabled colliders, in the order they were enabled.
  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  // Box2D's own counts, with the helper bodies of the system left out.
  int bodyCount() const;
  int jointCount() const;
  int fixtureCount() const;

  void BeginFrame(World& world) override;
  void PhysicsStep(World& world, float dt) override;
  void BeforeSceneUnload(World& world) override;
  void AfterSceneUnload(World& world) override;

  // --- for the physics components ---
  b2World& box2d() { return *b2world_; }
  b2Body& worldAnchor() { return *anchor_; }  // what joints without a connected body hold to
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Add(Rigidbody2D& b);
  void Remove(Rigidbody2D& b);  // first lets go of the colliders and joints on its body
  void Add(Joint2D& j);
  void Remove(Joint2D& j);
  // Box2D calls that land on destroyed fixtures, bodies or joints are refused meanwhile.
  bool stepping() const { return stepping_; }

 private:
  void MakeWorld(Vec2 gravity);
  void SyncJoints(float dt);
  void WriteBackBodies();
  void BreakJoints(World& world, float dt);
  void Interpolate();

  std::unique_ptr<b2World> b2world_;
  std::unique_ptr<ContactRecorder> contacts_;
  b2Body* anchor_ = nullptr;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  // Copies and orders made at every step, kept so that a step allocates nothing for them.
  std::vector<Collider2D*> syncing_;
  std::vector<std::pair<int, Rigidbody2D*>> writeOrder_;
  std::vector<Joint2D*> joints_;
  uint32_t collisionMasks_[32];
  double accumulator_ = 0;  // mirrors the World's, to blend interpolated bodies
  bool stepping_ = false;
};

}  // namespace eng
