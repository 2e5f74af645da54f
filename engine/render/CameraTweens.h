// Tweens of camera values, on top of engine/tween. Header only, so the render library does
// not depend on the tween library; include it where both are linked.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace eng {

// Tweens the camera's orthographic size to `to` over `duration` seconds; the tween dies with
// the camera.
inline Tween DOOrthoSize(Camera& camera, float to, float duration) {
  Ref<Camera> ref = &camera;
  return To([ref] { return ref ? ref->orthographicSize : 0.f; },
            [ref](float v) {
              if (ref) ref->orthographicSize = v;
            },
            to, duration)
      .SetTarget(&camera);
}

}  // namespace eng
