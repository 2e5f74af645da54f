// Internal to the joints: the part of every Box2D joint definition that ties the two bodies at
// their anchors (given in world space), so each joint type only adds what is its own.
#pragma once

#include <box2d/box2d.h>

#include "engine/physics/Joint2D.h"

namespace eng {

template <class Def>
void FillAnchors(Def& def, const Joint2D::Sides& sides, bool collideConnected) {
  def.bodyA = sides.own;
  def.bodyB = sides.other;
  def.localAnchorA = sides.own->GetLocalPoint({sides.ownAnchor.x, sides.ownAnchor.y});
  def.localAnchorB = sides.other->GetLocalPoint({sides.otherAnchor.x, sides.otherAnchor.y});
  def.collideConnected = collideConnected;
}

}  // namespace eng
