// GroundSlopeAt: the slope of the road's ground under world x, in degrees (positive uphill
// towards the finish), measured across a span either side of x; 0 over a gap, and within the
// span of a gap's edge either 0 too or, when asked, the slope of the half span with ground.
// LeanFromGround: how far a body turned by bodyDegrees leans from that slope, wrapped into
// (-180, 180]: positive with its nose up (counter-clockwise).
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ground/SplineGround.h"

namespace Road::Ground {

enum class AtAGapsEdge { Flat, SideWithGround };

float GroundSlopeAt(const std::vector<eng::Ref<eng::SplineGround>>& ground, float x,
                    float span = 1.2f, AtAGapsEdge edge = AtAGapsEdge::Flat);
float LeanFromGround(float bodyDegrees, float slopeDegrees);

}  // namespace Road::Ground
