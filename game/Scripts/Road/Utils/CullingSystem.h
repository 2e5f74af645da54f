// CullingSystem: the trigger area that shows road sections (CullingObject) while they overlap
// it and hides them when they leave. It is expected to follow the camera, on a body of its own
// so that the static section boxes report to it. Its triggers come with the physics steps, the
// first of them after the first frame is drawn; so, whenever the area has moved, it also shows
// and hides the sections by their boxes at once, and every frame drawn has its scenery.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace Road::Utils {

class CullingSystem : public eng::ComponentT<CullingSystem>, public eng::CollisionListener2D {
 public:
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;
  // Shows the sections whose boxes overlap the area where it stands now, hides the others.
  void ShowSectionsInArea();

 protected:
  void LateUpdate() override;

 private:
  std::optional<eng::Vec2> shownAt_;  // where the area stood at the last ShowSectionsInArea
};

}  // namespace Road::Utils
