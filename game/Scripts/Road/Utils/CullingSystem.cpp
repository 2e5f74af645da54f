/*
 * Switches sections on and off by two routes that both end in SetVisible: the physics' trigger
 * callbacks, and a direct box test over the sections, run from LateUpdate when the area is not
 * where it was last tested.
 */
#include "Scripts/Road/Utils/CullingSystem.h"

#include "Scripts/Road/Utils/CullingObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"

namespace Road::Utils {
namespace {

// A box collider's extent in the world, for boxes that neither turn nor scale (sections and
// the area are placed, never rotated).
eng::Rect WorldBox(const eng::BoxCollider2D& box) {
  const eng::Vec2 c = box.transform().position().xy() + box.offset;
  return {c.x - box.size.x / 2, c.y - box.size.y / 2, box.size.x, box.size.y};
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  // The comparisons are strict, so boxes that merely touch along an edge do not overlap.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void CullingSystem::OnTriggerEnter2D(eng::Collider2D& other) {
  if (auto* section = other.object().GetComponent<CullingObject>()) section->SetVisible(true);
}

void CullingSystem::OnTriggerExit2D(eng::Collider2D& other) {
  if (auto* section = other.object().GetComponent<CullingObject>()) section->SetVisible(false);
}

void CullingSystem::ShowSectionsInArea() {
  const auto* area = object().GetComponent<eng::BoxCollider2D>();
  if (!area) return;
  // Recorded only once the area's collider is found; without one, LateUpdate tries again next
  // frame.
  shownAt_ = transform().position().xy();
  const eng::Rect mine = WorldBox(*area);
  for (CullingObject* section : world().FindObjectsOfType<CullingObject>())
    if (const eng::BoxCollider2D* box = section->boxCollider2D.get())
      section->SetVisible(Overlap(mine, WorldBox(*box)));
}

void CullingSystem::LateUpdate() {
  const eng::Vec2 here = transform().position().xy();
  // An empty shownAt_ forces the first pass even if the area never moves.
  if (!shownAt_ || shownAt_->x != here.x || shownAt_->y != here.y) ShowSectionsInArea();
}

}  // namespace Road::Utils
