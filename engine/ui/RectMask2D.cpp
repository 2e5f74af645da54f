/*
 * Takes the clip from the RectTransform on the same object, as axis-aligned screen bounds.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Rect RectMask2D::screenRect() const {
  auto* rt = object().GetComponent<RectTransform>();
  return rt ? rt->screenRect() : Rect{};
}

}  // namespace eng
