// GroundSlopeAt: the slope of the road's ground under world x, in degrees (positive uphill
// towards the finish), measured across a span either side of x; at a gap's edge, across the
// half span on the side with ground; 0 over the gap itself.
// LeanFromGround: how far a body turned by bodyDegrees leans from that slope, wrapped into
// (-180, 180]: positive with its nose up (counter-clockwise).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ground/SplineGround.h"

namespace Road::Ground {

float GroundSlopeAt(const std::vector<eng::Ref<eng::SplineGround>>& ground, float x,
                    float span = 1.2f);
float LeanFromGround(float bodyDegrees, float slopeDegrees);

}  // namespace Road::Ground
