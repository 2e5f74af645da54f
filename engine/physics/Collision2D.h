// Contact reports. A component that wants them also derives from CollisionListener2D; the
// PhysicsSystem calls it after each physics step for the colliders on its object and for
// the colliders of the body on its object. Triggers report enter and exit; collisions report
// enter with contact points and exit. Listeners may destroy objects, immediately or not.
//
// A Collision2D and what it points at are valid during the call only.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Object;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;   // world
  Vec2 normal;  // unit, from the other collider towards the receiving one
  float normalImpulse = 0;
  float tangentImpulse = 0;
};

struct Collision2D {
  Collider2D* collider = nullptr;  // the receiving side
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // none for a static collider
  Rigidbody2D* otherRigidbody = nullptr;
  std::vector<ContactPoint2D> contacts;  // empty on exit
  Vec2 relativeVelocity;                 // other's velocity minus the receiver's at first touch
  // The other side as a whole: its body's object when it has a body, else its collider's.
  Object& otherObject() const;
};

class CollisionListener2D {
 public:
  virtual ~CollisionListener2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace eng
