#include "Scripts/Road/Ground/GroundSlope.h"

#include <cmath>
#include <optional>

#include "engine/core/Transform.h"

namespace Road::Ground {

float GroundSlopeAt(const std::vector<eng::Ref<eng::SplineGround>>& ground, float x, float span) {
  auto heightAt = [&](float wx) -> std::optional<float> {
    for (const auto& ref : ground) {
      const eng::SplineGround* g = ref.get();
      if (!g) continue;
      const eng::Vec3 local = g->transform().InverseTransformPoint({wx, 0, 0});
      if (auto h = g->SurfaceHeightAt(local.x))
        return g->transform().TransformPoint({local.x, *h, 0}).y;
    }
    return std::nullopt;
  };
  auto degrees = [](float rise, float run) { return std::atan2(rise, run) * 180 / 3.14159265f; };
  const auto a = heightAt(x - span), b = heightAt(x + span);
  if (a && b) return degrees(*b - *a, 2 * span);
  // At a gap's edge the ground on the side that has it is the slope: read as flat, a car
  // climbing away from a jump's landing was tilted nose down into the hill and stalled there.
  const auto here = heightAt(x);
  if (here && b) return degrees(*b - *here, span);
  if (here && a) return degrees(*here - *a, span);
  return 0;
}

float LeanFromGround(float bodyDegrees, float slopeDegrees) {
  float lean = std::fmod(bodyDegrees - slopeDegrees + 180, 360);
  if (lean < 0) lean += 360;
  return lean - 180;
}

}  // namespace Road::Ground
