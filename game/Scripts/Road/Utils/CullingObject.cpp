/*
 * Prepares a section's box and hides its direct children, while the section's own object stays
 * active and can still be found and overlapped.
 */
#include "Scripts/Road/Utils/CullingObject.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Road::Utils {

void CullingObject::Awake() {
  boxCollider2D = object().GetComponent<eng::BoxCollider2D>();
  if (boxCollider2D) boxCollider2D->isTrigger = AllowColliderTriggered;
  SetVisible(false);
}

void CullingObject::SetVisible(bool value) {
  for (eng::Transform* child : transform().children()) child->object().SetActive(value);
}

}  // namespace Road::Utils
