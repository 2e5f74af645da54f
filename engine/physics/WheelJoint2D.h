// WheelJoint2D: a wheel (the connected body) that spins freely and slides on a sprung
// suspension along an axis of the own body, driven by an optional motor. Defaults: motor
// off, 0 degrees per second, 10000 N·m; suspension frequency 2 Hz, damping ratio 0.7, angle
// 90 degrees (the axis's world angle when the joint is made). A frequency of 0 is rigid.
#pragma once

#include "engine/physics/Joint2D.h"

namespace eng {

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2;  // hertz
  float angle = 90;     // degrees
};

class WheelJoint2D : public ComponentT<WheelJoint2D, Joint2D> {
 public:
  bool useMotor = false;
  JointMotor2D motor;
  JointSuspension2D suspension;

  // Writing the motor switches it on.
  void SetMotor(JointMotor2D m) {
    motor = m;
    useMotor = true;
  }
  float jointSpeed() const;  // degrees per second, wheel relative to the own body
  float jointTranslation() const;

 protected:
  b2Joint* CreateJoint(b2World& world, const Sides& sides) override;
  void UpdateJoint(b2Joint& joint, float dt) override;
  void AppendKey(std::vector<float>& key) const override;
};

}  // namespace eng
