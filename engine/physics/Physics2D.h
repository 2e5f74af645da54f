// Physics2D: queries and settings of the current World's physics (World::Current()).
// Point queries look at active and enabled colliders whose object's layer is in the mask,
// and test their exact shapes; they answer from the transforms as they are now, also
// without a PhysicsSystem. Settings without a PhysicsSystem are refused quietly.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class Collider2D;

class Physics2D {
 public:
  // In the order the colliders were enabled.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point,
                                                  uint32_t layerMask = LayerMask::kEverything);
  // The first of OverlapPointAll, or none.
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = LayerMask::kEverything);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);
  static void SyncTransforms();
};

}  // namespace eng
