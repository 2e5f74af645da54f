// Tweens of UI values, on top of engine/tween. Header only, so the UI library does not
// depend on the tween library; include it where both are linked.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// Tweens the anchored position to `to` (canvas units) over `duration` seconds; the tween dies
// with the RectTransform.
inline Tween DOAnchorPos(RectTransform& rt, Vec2 to, float duration) {
  Ref<RectTransform> ref = &rt;
  return ToVec3([ref] { return ref ? Vec3(ref->anchoredPosition) : Vec3{}; },
                [ref](Vec3 v) {
                  if (ref) ref->anchoredPosition = v.xy();
                },
                Vec3(to), duration)
      .SetTarget(&rt);
}

// Only y is animated; x stays free for other code to change meanwhile.
inline Tween DOAnchorPosY(RectTransform& rt, float y, float duration) {
  Ref<RectTransform> ref = &rt;
  return To([ref] { return ref ? ref->anchoredPosition.y : 0.f; },
            [ref](float v) {
              if (ref) ref->anchoredPosition.y = v;
            },
            y, duration)
      .SetTarget(&rt);
}

}  // namespace eng
