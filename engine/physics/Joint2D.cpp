/*
 * Keeps a Box2D joint in step with the component's fields. Sync compares the two bodies and a key
 * of the settings with what link_ recorded: a match only refreshes the live joint through
 * UpdateJoint, a difference releases it and builds another through CreateJoint. While either body
 * is missing from Box2D the link stays empty, and a later Sync can still make the joint.
 */
#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

constexpr float kReportStep = World::kFixedDeltaTime;

// Exact in a float, unlike the whole 32 bits.
float Low(uint32_t v) {
  return static_cast<float>(v & 0xffff);
}
// As one float 16777217 would round to 16777216; split, it is kept as Low 1 and High 256.
float High(uint32_t v) {
  return static_cast<float>(v >> 16);
}

}  // namespace

Rigidbody2D* Joint2D::attachedRigidbody() const {
  return object().GetComponent<Rigidbody2D>();
}

void Joint2D::Awake() {
  if (!attachedRigidbody()) object().AddComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
  if (PhysicsSystem* physics = PhysicsSystem::Of(world())) physics->Add(*this);
}

void Joint2D::OnDisable() {
  if (PhysicsSystem* physics = PhysicsSystem::Of(world())) physics->Remove(*this);
}

Vec2 Joint2D::reactionForce() const {
  if (!link_.joint) return {};
  const b2Vec2 f = link_.joint->GetReactionForce(1 / kReportStep);
  return {f.x, f.y};
}

float Joint2D::reactionTorque() const {
  return link_.joint ? link_.joint->GetReactionTorque(1 / kReportStep) : 0;
}

void Joint2D::FullKey(std::vector<float>& key) const {
  key.clear();
  AppendKey(key);
  // The handle, so that a new body at a freed body's address still counts as a change.
  const HandleId other = connectedBody.id();
  key.insert(key.end(),
             {anchor.x, anchor.y, connectedAnchor.x, connectedAnchor.y,
              autoConfigureConnectedAnchor ? 1.f : 0.f, enableCollision ? 1.f : 0.f,
              Low(other.index), High(other.index), Low(other.generation), High(other.generation)});
}

void Joint2D::Sync(PhysicsSystem& physics, float dt) {
  Rigidbody2D* ownBody = attachedRigidbody();
  Rigidbody2D* otherBody = connectedBody.get();
  b2Body* own = ownBody ? ownBody->link_.body : nullptr;
  // A connected body that has died leaves the joint loose rather than nailed to the world.
  const bool toWorld = connectedBody.id().generation == 0;
  b2Body* other = otherBody ? otherBody->link_.body : (toWorld ? &physics.worldAnchor() : nullptr);
  // Box2D asserts that a joint's two bodies differ, so a body connected to itself gets no joint.
  if (!own || !other || own == other || broken_) {
    ReleaseJoint(physics);
    return;
  }
  // Every joint is checked at every step: the key is built in one buffer kept for it.
  static thread_local std::vector<float> key;
  FullKey(key);
  if (link_.joint && link_.own == own && link_.other == other && key == link_.key) {
    UpdateJoint(*link_.joint, dt);
    return;
  }
  ReleaseJoint(physics);
  const Vec2 ownAnchor = transform().TransformPoint(anchor).xy();
  if (autoConfigureConnectedAnchor)
    connectedAnchor =
        otherBody ? otherBody->transform().InverseTransformPoint(ownAnchor).xy() : ownAnchor;
  const Vec2 otherAnchor =
      otherBody ? otherBody->transform().TransformPoint(connectedAnchor).xy() : connectedAnchor;
  // Built again because auto-configuration may just have changed connectedAnchor; storing the
  // earlier key would mismatch at the next Sync and remake the joint.
  FullKey(link_.key);
  link_.own = own;
  link_.other = other;
  link_.joint = CreateJoint(physics.box2d(), {own, other, ownAnchor, otherAnchor});
  if (link_.joint) UpdateJoint(*link_.joint, dt);
}

void Joint2D::ReleaseJoint(PhysicsSystem& physics) {
  if (link_.joint) physics.box2d().DestroyJoint(link_.joint);
  link_ = Link();
}

// Box2D destroys a body's joints along with the body, so the link has to be dropped before that or
// it would dangle.
void Joint2D::ReleaseIfOn(PhysicsSystem& physics, const b2Body* body) {
  if (link_.joint && (link_.own == body || link_.other == body)) ReleaseJoint(physics);
}

// Box2D divides the last step's impulse by its length: 2 N·s over 0.02 s reads as 100 N. The
// default infinite limits are never exceeded.
bool Joint2D::Overloaded(float dt) const {
  if (!link_.joint) return false;
  return link_.joint->GetReactionForce(1 / dt).Length() > breakForce ||
         std::abs(link_.joint->GetReactionTorque(1 / dt)) > breakTorque;
}

}  // namespace eng
