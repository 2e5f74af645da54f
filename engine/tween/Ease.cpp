/*
 * Turns linear progress into eased progress. Evaluate clamps t once, computes the shorter curves
 * in place and hands the longer ones to helpers that rely on that clamp.
 */
#include <cmath>

#include "engine/tween/Tween.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  // n is d squared, so the first arc reaches 1 exactly at t = 1/d. Each later arc is centred on
  // its own interval and lifted to meet 1 at both ends: at t = 2/d the second gives 0.25 + 0.75.
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [](float u, float top) { return n * u * u + top; };
  if (t < 1 / d) return arc(t, 0);
  if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
  return arc(t - 2.625f / d, 0.984375f);
}

float OutElastic(float t) {
  // The formula ends near 1.0005 at t = 1, so the ends are returned as they are to land exactly on
  // the end value.
  if (t <= 0 || t >= 1) return t;
  return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

float InOutBack(float t) {
  if (t < 0.5f) return (std::pow(2 * t, 2.f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
  // u runs from -1 to 0 here; at -1 the result is 0.5, where the first half stops.
  const float u = 2 * t - 2;
  return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  const float u = 1 - t;  // time left, for the out-eases
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 - ((kBack + 1) * u * u * u - kBack * u * u);
    case Ease::InOutBack:
      return InOutBack(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic:
      return OutElastic(t);
  }
  // Reached only by a value outside the enumerators, which then acts as Linear.
  return t;
}

}  // namespace eng
