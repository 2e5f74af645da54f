// CullingSystem: the trigger area that shows road sections (CullingObject) while they overlap
// it and hides them when they leave. It is expected to follow the camera, on a body of its own
// so that the static section boxes report to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace Road::Utils {

class CullingSystem : public eng::ComponentT<CullingSystem>, public eng::CollisionListener2D {
 public:
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
};

}  // namespace Road::Utils
