#include "Box2DMirror.h"

#include <unordered_map>

namespace bench {
namespace {

b2Body* CopyBody(b2World& to, b2Body& b, MirrorCounts& counts) {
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
    copy->CreateFixture(&fd);
    ++counts.fixtures;
  }
  // The engine may have set the mass by hand.
  b2MassData mass;
  b.GetMassData(&mass);
  if (b.GetType() == b2_dynamicBody) copy->SetMassData(&mass);
  ++counts.bodies;
  return copy;
}

template <class Def>
void Ends(Def& def, b2Joint& j, const std::unordered_map<b2Body*, b2Body*>& bodies) {
  def.bodyA = bodies.at(j.GetBodyA());
  def.bodyB = bodies.at(j.GetBodyB());
  def.collideConnected = j.GetCollideConnected();
}

void CopyJoint(b2World& to, b2Joint& j, const std::unordered_map<b2Body*, b2Body*>& bodies,
               MirrorCounts& counts) {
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
      to.CreateJoint(&def);
      break;
    }
    case e_revoluteJoint: {
      auto& r = static_cast<b2RevoluteJoint&>(j);
      b2RevoluteJointDef def;
      Ends(def, j, bodies);
      def.localAnchorA = r.GetLocalAnchorA();
      def.localAnchorB = r.GetLocalAnchorB();
      def.referenceAngle = r.GetReferenceAngle();
      def.enableLimit = r.IsLimitEnabled();
      def.lowerAngle = r.GetLowerLimit();
      def.upperAngle = r.GetUpperLimit();
      def.enableMotor = r.IsMotorEnabled();
      def.motorSpeed = r.GetMotorSpeed();
      def.maxMotorTorque = r.GetMaxMotorTorque();
      to.CreateJoint(&def);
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
      to.CreateJoint(&def);
      break;
    }
    default:
      ++counts.skippedJoints;
      return;
  }
  ++counts.joints;
}

}  // namespace

std::unique_ptr<b2World> MirrorWorld(b2World& from, MirrorCounts* out) {
  MirrorCounts counts;
  auto to = std::make_unique<b2World>(from.GetGravity());
  std::unordered_map<b2Body*, b2Body*> bodies;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies[b] = CopyBody(*to, *b, counts);
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) CopyJoint(*to, *j, bodies, counts);
  if (out) *out = counts;
  return to;
}

}  // namespace bench
