// RectMask2D: limits the drawing and the pointer hits of everything below its object to its
// RectTransform's rectangle on screen (its bounds, when rotated). Scroll views use it for
// their viewport.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RectMask2D : public ComponentT<RectMask2D> {
 public:
  // The clip in screen pixels; empty without a RectTransform.
  Rect screenRect() const;
};

}  // namespace eng
