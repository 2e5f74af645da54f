/*
 * Pins two bodies with a Box2D revolute joint and pushes the motor and limit fields onto it,
 * converting between degrees and Box2D's radians.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/JointAnchors.h"

#include <algorithm>

namespace eng {

float HingeJoint2D::jointAngle() const {
  const auto* j = static_cast<const b2RevoluteJoint*>(box2dJoint());
  return j ? j->GetJointAngle() / kDegToRad : 0;
}

float HingeJoint2D::jointSpeed() const {
  const auto* j = static_cast<const b2RevoluteJoint*>(box2dJoint());
  return j ? j->GetJointSpeed() / kDegToRad : 0;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, const Sides& sides) {
  b2RevoluteJointDef def;
  FillAnchors(def, sides, enableCollision);
  // Counts the present relative angle as 0, so the limits measure from the pose at creation.
  def.referenceAngle = sides.other->GetAngle() - sides.own->GetAngle();
  return world.CreateJoint(&def);
}

void HingeJoint2D::UpdateJoint(b2Joint& joint, float) {
  auto& hinge = static_cast<b2RevoluteJoint&>(joint);
  hinge.EnableMotor(useMotor);
  hinge.SetMotorSpeed(motor.motorSpeed * kDegToRad);
  hinge.SetMaxMotorTorque(motor.maxMotorTorque);
  hinge.EnableLimit(useLimits);
  // Box2D asserts that lower <= upper, so swapped limits are sorted: min 90 and max -30 become -30
  // to 90.
  const float lo = std::min(limits.min, limits.max), hi = std::max(limits.min, limits.max);
  hinge.SetLimits(lo * kDegToRad, hi * kDegToRad);
}

}  // namespace eng
