/*
 * Welds the two bodies and refreshes the spring settings of the live joint.
 */
#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/JointAnchors.h"

namespace eng {

b2Joint* FixedJoint2D::CreateJoint(b2World& world, const Sides& sides) {
  b2WeldJointDef def;
  FillAnchors(def, sides, enableCollision);
  // The present angle between the bodies becomes the rest angle; left at 0, the weld would turn
  // them to equal angles.
  def.referenceAngle = sides.other->GetAngle() - sides.own->GetAngle();
  return world.CreateJoint(&def);
}

void FixedJoint2D::UpdateJoint(b2Joint& joint, float) {
  auto& weld = static_cast<b2WeldJoint&>(joint);
  float stiffness = 0, damping = 0;
  // Zero stiffness makes Box2D hold the angle rigidly.
  if (frequency > 0)
    b2AngularStiffness(stiffness, damping, frequency, dampingRatio, weld.GetBodyA(),
                       weld.GetBodyB());
  weld.SetStiffness(stiffness);
  weld.SetDamping(damping);
}

}  // namespace eng
