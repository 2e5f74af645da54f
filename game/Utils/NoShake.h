// NoShake: a control's gentle "no": a few swings about its own z axis that die away, back
// where it started. Starting one cuts short any tween already running on the transform.
#pragma once

#include "engine/core/Transform.h"

namespace Utils {

void ShakeNo(eng::Transform& t, float degrees);

}  // namespace Utils
