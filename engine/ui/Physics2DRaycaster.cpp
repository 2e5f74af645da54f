/*
 * Answers pointer raycasts with the object of a 2D collider under the point, and is registered
 * with the current EventSystem while enabled.
 */
#include "engine/ui/Physics2DRaycaster.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

void Physics2DRaycaster::OnEnable() {
  // Registration happens only here, so an EventSystem has to exist by the time this is enabled.
  if (auto* events = EventSystem::current()) events->AddRaycaster(this);
}

void Physics2DRaycaster::OnDisable() {
  if (auto* events = EventSystem::current()) events->RemoveRaycaster(this);
}

Object* Physics2DRaycaster::Raycast(Vec2 screen) {
  const Camera* camera = object().GetComponent<Camera>();
  if (!camera) camera = Camera::main();
  if (!camera) return nullptr;
  const Vec2 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  Object* best = nullptr;
  int bestOrder = -(1 << 30);
  for (Collider2D* c : Physics2D::OverlapPointAll(at, eventMask)) {
    const SpriteRenderer* r = c->object().GetComponent<SpriteRenderer>();
    // Without a sprite the order is very low but still above the initial bestOrder, so such a
    // collider can win.
    const int order = r ? r->sortingOrder : -(1 << 20);
    if (order >= bestOrder) {
      bestOrder = order;
      best = &c->object();
    }
  }
  return best;
}

}  // namespace eng
