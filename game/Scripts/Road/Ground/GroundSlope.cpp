/*
 * Slopes come from surface heights sampled at world positions, and leans from the difference
 * between two angles.
 */
#include "Scripts/Road/Ground/GroundSlope.h"

#include <cmath>
#include <optional>

#include "engine/core/Transform.h"

namespace Road::Ground {

float GroundSlopeAt(const std::vector<eng::Ref<eng::SplineGround>>& ground, float x, float span,
                    AtAGapsEdge edge) {
  auto heightAt = [&](float wx) -> std::optional<float> {
    // The first piece with ground at this x decides. Its height is turned back into world space,
    // so that samples from different pieces can be compared.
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
  if (edge == AtAGapsEdge::Flat) return 0;
  const auto here = heightAt(x);
  if (here && b) return degrees(*b - *here, span);
  if (here && a) return degrees(*here - *a, span);
  return 0;
}

float LeanFromGround(float bodyDegrees, float slopeDegrees) {
  // Adding 180 before the remainder and removing it after picks the short way round: body 350 and
  // slope 10 give -20, not 340. fmod keeps a negative sign, hence the extra turn.
  float lean = std::fmod(bodyDegrees - slopeDegrees + 180, 360);
  if (lean < 0) lean += 360;
  return lean - 180;
}

}  // namespace Road::Ground
