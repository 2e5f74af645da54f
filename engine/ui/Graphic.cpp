/*
 * Hit-tests a graphic through its object's RectTransform, and splits the canvas transform of a
 * rectangle into the centre, size, angle and mirroring of a screen quad.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
  return object().GetComponent<RectTransform>();
}

bool Graphic::Raycast(Vec2 screen) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

Quad QuadOf(const RectTransform& rt, const Rect& local, float scaleFactor) {
  Affine m = rt.localToCanvas();
  Quad q;
  Vec3 center = m.Apply(Vec2{local.x + local.width / 2, local.y + local.height / 2});
  q.center = center.xy() * scaleFactor;
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  q.size = {local.width * sx * scaleFactor, local.height * sy * scaleFactor};
  q.angle = std::atan2(m.b, m.a) / kDegToRad;
  // A negative determinant means mirrored: scale (-1, 1) gives a half turn plus flipY, which
  // together mirror x.
  q.flipY = m.a * m.d - m.b * m.c < 0;
  return q;
}

}  // namespace eng
