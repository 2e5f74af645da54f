/*
 * Finds a mask's bounds on screen by projecting its corners through a camera.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace eng {

Rect SpriteMask::ScreenRect(const Camera& camera) const {
  Affine m = transform().localToWorld();
  // Starts inside out, so that the first corner replaces all four bounds.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // All four corners are needed, since under rotation any of them can be the outermost.
  for (Vec2 c :
       {Vec2{rect.x, rect.y}, Vec2{rect.x + rect.width, rect.y}, Vec2{rect.x, rect.y + rect.height},
        Vec2{rect.x + rect.width, rect.y + rect.height}}) {
    Vec3 p = camera.WorldToScreenPoint(m.Apply(c));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
