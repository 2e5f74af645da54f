// HingeJoint2D: the two bodies turn about a shared point, within optional angle limits
// (degrees, the connected body's angle relative to the own body since the joint was made)
// and with an optional motor.
#pragma once

#include "engine/physics/Joint2D.h"

namespace eng {

struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
};

class HingeJoint2D : public ComponentT<HingeJoint2D, Joint2D> {
 public:
  bool useMotor = false;
  JointMotor2D motor;
  bool useLimits = false;
  JointAngleLimits2D limits;

  void SetMotor(JointMotor2D m) {
    motor = m;
    useMotor = true;
  }
  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* CreateJoint(b2World& world, const Sides& sides) override;
  void UpdateJoint(b2Joint& joint, float dt) override;
  void AppendKey(std::vector<float>&) const override {}
};

}  // namespace eng
