// FixedJoint2D: holds the two bodies in the placement they had when the joint was made.
// A frequency above 0 (hertz) makes the hold springy, with the given damping ratio.
#pragma once

#include "engine/physics/Joint2D.h"

namespace eng {

class FixedJoint2D : public ComponentT<FixedJoint2D, Joint2D> {
 public:
  float frequency = 0;
  float dampingRatio = 0;

 protected:
  b2Joint* CreateJoint(b2World& world, const Sides& sides) override;
  void UpdateJoint(b2Joint& joint, float dt) override;
  void AppendKey(std::vector<float>&) const override {}
};

}  // namespace eng
