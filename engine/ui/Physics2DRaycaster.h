// Physics2DRaycaster: lets pointer events reach objects in the world. Put it on a camera:
// while enabled, a pointer that is not over the UI goes to the object of the topmost 2D
// collider under it (on the layers of eventMask), which then gets the same pointer-down/up/
// enter/exit/drag events as a UI graphic. Topmost: the higher sprite sorting order on the
// collider's object, then the collider enabled last.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace eng {

class Physics2DRaycaster : public ComponentT<Physics2DRaycaster>, public PointerRaycaster {
 public:
  uint32_t eventMask = ~0u;

  Object* Raycast(Vec2 screen) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
