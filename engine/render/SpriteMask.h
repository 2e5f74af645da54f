// SpriteMask: a rectangle in its object's space (world units) that clips renderers set to
// "visible inside mask". A renderer is clipped by the nearest enabled mask on its own object
// or above it in the hierarchy; a renderer with no mask above it draws unclipped. The clip is
// the rectangle's bounds on screen, so it is exact for masks that are not rotated. The mask
// itself draws nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera;

class SpriteMask : public ComponentT<SpriteMask> {
 public:
  Rect rect{-0.5f, -0.5f, 1, 1};

  // The mask's bounds in screen pixels as `camera` sees it.
  Rect ScreenRect(const Camera& camera) const;
};

}  // namespace eng
