// Convex decomposition of a simple polygon (either winding, possibly concave) into convex
// pieces of at most maxVertices corners, each wound counter-clockwise: ear clipping, then
// merging neighbouring pieces while they stay convex. Degenerate input gives no pieces.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& polygon,
                                               int maxVertices = 8);

// Even-odd crossing test; points on an edge may answer either way.
bool PolygonContains(const std::vector<Vec2>& polygon, Vec2 point);

float SignedArea(const std::vector<Vec2>& polygon);

}  // namespace eng
