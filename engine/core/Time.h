// Game time of the current world. Scaled time stops at a time scale of 0; unscaled time
// always runs. During the fixed physics steps deltaTime() is the fixed step, 0.02 s.
#pragma once

#include <cstdint>

namespace eng {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static uint64_t frameCount();
};

}  // namespace eng
