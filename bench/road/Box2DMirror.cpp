/*
 * Copies a Box2D world through its public getters and keeps the copy in step with the original.
 * MirrorWorld makes the first copy, bodies before joints, because a joint finds its two ends
 * through the body map. After that, Follow first calls Reconcile to match up what exists, then
 * carries over velocities, sleep, wheel motors and, where needed, poses. The maps are keyed by the
 * engine's own pointers, which may have been freed since the last call, so Reconcile checks them
 * against the live lists before it reads through them.
 */
#include "Box2DMirror.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"

namespace bench {
namespace {

// Takes the body's present state rather than its first one, so a copy made in the middle of a run
// starts out moving like its original. The new body belongs to the world it is made in; entering
// it in the body map is left to the caller.
b2Body* CopyBody(b2World& to, b2Body& b, eng::PhysicsSystem& physics, LayerFilter& filter,
                 MirrorCounts& counts) {
  b2BodyDef def;
  def.type = b.GetType();
  def.position = b.GetPosition();
  def.angle = b.GetAngle();
  def.linearVelocity = b.GetLinearVelocity();
  def.angularVelocity = b.GetAngularVelocity();
  def.linearDamping = b.GetLinearDamping();
  def.angularDamping = b.GetAngularDamping();
  def.gravityScale = b.GetGravityScale();
  def.fixedRotation = b.IsFixedRotation();
  def.bullet = b.IsBullet();
  def.awake = b.IsAwake();
  def.enabled = b.IsEnabled();
  b2Body* copy = to.CreateBody(&def);
  for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
    b2FixtureDef fd;
    fd.shape = f->GetShape();  // CreateFixture clones it
    fd.density = f->GetDensity();
    fd.friction = f->GetFriction();
    fd.restitution = f->GetRestitution();
    fd.isSensor = f->IsSensor();
    fd.filter = f->GetFilterData();
    // Without a collider the record keeps its defaults, layer 0 and a mask with every bit set.
    auto layer = std::make_unique<LayerFilter::Layer>();
    // The engine's fixtures point at their collider.
    if (auto* collider = reinterpret_cast<eng::Collider2D*>(f->GetUserData().pointer)) {
      layer->layer = collider->object().layer();
      layer->mask = physics.CollisionMask(layer->layer);
    }
    fd.userData.pointer = reinterpret_cast<uintptr_t>(layer.get());
    // The fixture holds only a bare pointer to the record, so the filter has to own it. Each
    // record has its own allocation, so its address stays good when the vector grows.
    filter.layers.push_back(std::move(layer));
    copy->CreateFixture(&fd);
    ++counts.fixtures;
  }
  // The engine may have set the mass by hand.
  b2MassData mass;
  b.GetMassData(&mass);
  // Has to follow the fixtures: adding one with a density makes Box2D work out the mass afresh,
  // which would overwrite the copied values.
  if (b.GetType() == b2_dynamicBody) copy->SetMassData(&mass);
  ++counts.bodies;
  return copy;
}

// Fills in what all joint definitions share. The lookup throws if either body has not been copied
// yet.
template <class Def>
void Ends(Def& def, b2Joint& j, const std::unordered_map<b2Body*, b2Body*>& bodies) {
  def.bodyA = bodies.at(j.GetBodyA());
  def.bodyB = bodies.at(j.GetBodyB());
  def.collideConnected = j.GetCollideConnected();
}

// Handles wheel, revolute and weld joints. Any other kind is counted as skipped and gives null,
// which callers take as the sign to put the joint in uncopied.
b2Joint* CopyJoint(b2World& to, b2Joint& j, const std::unordered_map<b2Body*, b2Body*>& bodies,
                   MirrorCounts& counts) {
  b2Joint* copy = nullptr;
  switch (j.GetType()) {
    case e_wheelJoint: {
      auto& w = static_cast<b2WheelJoint&>(j);
      b2WheelJointDef def;
      Ends(def, j, bodies);
      def.localAnchorA = w.GetLocalAnchorA();
      def.localAnchorB = w.GetLocalAnchorB();
      def.localAxisA = w.GetLocalAxisA();
      def.enableMotor = w.IsMotorEnabled();
      def.motorSpeed = w.GetMotorSpeed();
      def.maxMotorTorque = w.GetMaxMotorTorque();
      def.stiffness = w.GetStiffness();
      def.damping = w.GetDamping();
      def.enableLimit = w.IsLimitEnabled();
      def.lowerTranslation = w.GetLowerLimit();
      def.upperTranslation = w.GetUpperLimit();
      copy = to.CreateJoint(&def);
      break;
    }
    case e_revoluteJoint: {
      auto& r = static_cast<b2RevoluteJoint&>(j);
      b2RevoluteJointDef def;
      Ends(def, j, bodies);
      def.localAnchorA = r.GetLocalAnchorA();
      def.localAnchorB = r.GetLocalAnchorB();
      // Read from the joint instead of being worked out from the bodies' present angles, since the
      // limits are measured from it.
      def.referenceAngle = r.GetReferenceAngle();
      def.enableLimit = r.IsLimitEnabled();
      def.lowerAngle = r.GetLowerLimit();
      def.upperAngle = r.GetUpperLimit();
      def.enableMotor = r.IsMotorEnabled();
      def.motorSpeed = r.GetMotorSpeed();
      def.maxMotorTorque = r.GetMaxMotorTorque();
      copy = to.CreateJoint(&def);
      break;
    }
    case e_weldJoint: {
      auto& w = static_cast<b2WeldJoint&>(j);
      b2WeldJointDef def;
      Ends(def, j, bodies);
      def.localAnchorA = w.GetLocalAnchorA();
      def.localAnchorB = w.GetLocalAnchorB();
      def.referenceAngle = w.GetReferenceAngle();
      def.stiffness = w.GetStiffness();
      def.damping = w.GetDamping();
      copy = to.CreateJoint(&def);
      break;
    }
    default:
      ++counts.skippedJoints;
      return nullptr;
  }
  ++counts.joints;
  return copy;
}

// A freed body's address may come back for another body.
bool SameBody(b2Body& original, b2Body& copy) {
  if (original.GetType() != copy.GetType()) return false;
  b2Fixture* a = original.GetFixtureList();
  b2Fixture* b = copy.GetFixtureList();
  for (; a && b; a = a->GetNext(), b = b->GetNext())
    if (a->GetType() != b->GetType() || a->IsSensor() != b->IsSensor()) return false;
  // Both lists must run out together, or one body has more fixtures than the other.
  return !a && !b;
}

}  // namespace

// Takes the place of Box2D's own test, so the filter data copied onto the fixtures has no say
// here. Only the first fixture's mask is looked at, which relies on the layer matrix being the
// same both ways. A fixture without a record collides with everything.
bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const auto* la = reinterpret_cast<const Layer*>(a->GetUserData().pointer);
  const auto* lb = reinterpret_cast<const Layer*>(b->GetUserData().pointer);
  return !la || !lb || eng::LayerMask::Contains(la->mask, lb->layer);
}

Mirror MirrorWorld(eng::PhysicsSystem& physics) {
  Mirror m;
  b2World& from = physics.box2d();
  // Kept on the heap because the world stores its bare address, which must not change when the
  // Mirror is moved.
  m.filter = std::make_unique<LayerFilter>();
  m.world = std::make_unique<b2World>(from.GetGravity());
  m.world->SetContactFilter(m.filter.get());
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext())
    m.bodies[b] = CopyBody(*m.world, *b, physics, *m.filter, m.counts);
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext())
    if (b2Joint* copy = CopyJoint(*m.world, *j, m.bodies, m.counts))
      m.joints[j] = copy;
    else
      m.uncopied.insert(j);
  return m;
}

void Mirror::Follow(eng::PhysicsSystem& physics, float tolerance) {
  b2World& from = physics.box2d();
  // Must come first: the loop below looks up every live body with at(), which throws for one that
  // has no copy.
  Reconcile(physics);
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2Body* copy = bodies.at(b);
    // Bodies that only code moves (teleported colliders that follow the camera) are moved
    // exactly as the engine moved them; moving bodies only when they drift.
    const float slack = b->GetType() == b2_dynamicBody ? tolerance : 0;
    // Distances are compared squared, which saves a root: a tolerance of 0.001 becomes 0.000001.
    // The same number also serves as the limit for the angle, in radians. With a slack of 0 any
    // difference at all moves the copy.
    if (b2DistanceSquared(b->GetPosition(), copy->GetPosition()) > slack * slack ||
        std::abs(b->GetAngle() - copy->GetAngle()) > slack)
      copy->SetTransform(b->GetPosition(), b->GetAngle());
    copy->SetLinearVelocity(b->GetLinearVelocity());
    copy->SetAngularVelocity(b->GetAngularVelocity());
    // Set after the velocities, because Box2D wakes a body that is given a velocity other than
    // zero, and sending a body to sleep clears its velocities.
    copy->SetAwake(b->IsAwake());
  }
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
    const auto it = joints.find(j);
    // Joints listed in uncopied have no entry in the map. Copied joints of the other kinds keep
    // the motor settings they were made with.
    if (it == joints.end() || j->GetType() != e_wheelJoint) continue;
    auto& original = static_cast<b2WheelJoint&>(*j);
    auto& copy = static_cast<b2WheelJoint&>(*it->second);
    copy.EnableMotor(original.IsMotorEnabled());
    copy.SetMotorSpeed(original.GetMotorSpeed());
    copy.SetMaxMotorTorque(original.GetMaxMotorTorque());
  }
}

void Mirror::Reconcile(eng::PhysicsSystem& physics) {
  b2World& from = physics.box2d();
  // The pointers in the maps may be stale, so these sets are used to test an address before
  // anything is read through it.
  std::unordered_set<b2Body*> liveBodies;
  std::unordered_set<b2Joint*> liveJoints;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) liveBodies.insert(b);
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) liveJoints.insert(j);
  // Joints first, while both their bodies still stand.
  for (auto it = joints.begin(); it != joints.end();) {
    b2Joint* j = it->first;
    // The order matters: the joint is read only once it is known to be live, and at() is reached
    // only for bodies that have an entry. Comparing the ends also catches a new joint at an old
    // address that connects other bodies.
    const bool same = liveJoints.count(j) && bodies.count(j->GetBodyA()) &&
                      bodies.count(j->GetBodyB()) &&
                      it->second->GetBodyA() == bodies.at(j->GetBodyA()) &&
                      it->second->GetBodyB() == bodies.at(j->GetBodyB());
    if (same) {
      ++it;
      continue;
    }
    world->DestroyJoint(it->second);
    it = joints.erase(it);
  }
  // A body gone from the engine goes from the copy; one made since (or a new body at a freed
  // address) is copied, so that both worlds step the same bodies every frame.
  for (auto it = bodies.begin(); it != bodies.end();) {
    const bool same = liveBodies.count(it->first) && SameBody(*it->first, *it->second);
    if (same) {
      ++it;
      continue;
    }
    // DestroyBody also destroys the joints attached to the body, so their entries go first. Left
    // in the map, they would point at freed joints.
    for (auto j = joints.begin(); j != joints.end();)
      j = j->second->GetBodyA() == it->second || j->second->GetBodyB() == it->second
              ? joints.erase(j)
              : std::next(j);
    world->DestroyBody(it->second);
    it = bodies.erase(it);
  }
  // Picks up new bodies as well as those dropped just above, and comes before the joints, which
  // need both ends in the map. The counts go on adding up, so they tell how many copies were made,
  // not how many are standing.
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext())
    if (!bodies.count(b)) bodies[b] = CopyBody(*world, *b, physics, *filter, counts);
  // Dead addresses are forgotten so that a later joint at one of them gets its own try. Live ones
  // stay, or they would be counted as skipped again on every call.
  std::erase_if(uncopied, [&](b2Joint* j) { return !liveJoints.count(j); });
  // A live joint whose copy went away with a body above is in neither collection by now, so it is
  // made again here.
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
    if (joints.count(j) || uncopied.count(j)) continue;
    if (b2Joint* copy = CopyJoint(*world, *j, bodies, counts))
      joints[j] = copy;
    else
      uncopied.insert(j);
  }
}

}  // namespace bench
