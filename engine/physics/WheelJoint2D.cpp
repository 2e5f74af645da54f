/*
 * Builds a Box2D wheel joint and tunes it from the component's fields. UpdateJoint rewrites motor,
 * limit and spring on an existing joint, while the axis is set only in CreateJoint, which is why
 * its angle goes into the key.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/JointAnchors.h"

namespace eng {

float WheelJoint2D::jointSpeed() const {
  const auto* j = static_cast<const b2WheelJoint*>(box2dJoint());
  return j ? j->GetJointAngularSpeed() / kDegToRad : 0;
}

float WheelJoint2D::jointTranslation() const {
  const auto* j = static_cast<const b2WheelJoint*>(box2dJoint());
  return j ? j->GetJointTranslation() : 0;
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, const Sides& sides) {
  const float axisAngle = suspension.angle * kDegToRad;
  b2WheelJointDef def;
  FillAnchors(def, sides, enableCollision);
  // Stored in the own body's frame, the axis turns with it: 90 degrees on a body itself turned by
  // 90 gives local (1, 0).
  def.localAxisA = sides.own->GetLocalVector({std::cos(axisAngle), std::sin(axisAngle)});
  return world.CreateJoint(&def);
}

void WheelJoint2D::UpdateJoint(b2Joint& joint, float) {
  auto& wheel = static_cast<b2WheelJoint&>(joint);
  wheel.EnableMotor(useMotor);
  wheel.SetMotorSpeed(motor.motorSpeed * kDegToRad);
  wheel.SetMaxMotorTorque(motor.maxMotorTorque);
  // Without a spring, limits of 0 and 0 hold the wheel in place along the axis. Otherwise the
  // stiffness is worked out from both bodies' masses.
  const bool rigid = suspension.frequency <= 0;
  wheel.EnableLimit(rigid);
  wheel.SetLimits(0, 0);
  float stiffness = 0, damping = 0;
  if (!rigid)
    b2LinearStiffness(stiffness, damping, suspension.frequency, suspension.dampingRatio,
                      wheel.GetBodyA(), wheel.GetBodyB());
  wheel.SetStiffness(stiffness);
  wheel.SetDamping(damping);
}

void WheelJoint2D::AppendKey(std::vector<float>& key) const {
  key.push_back(suspension.angle);
}

}  // namespace eng
