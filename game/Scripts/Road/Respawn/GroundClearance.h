// GroundClearance: where a car may stand at a road's start or at a respawn point. The car is
// put there upright, and the ground is a thin strip: a car built lower than the default ones,
// or a point above a rise, would leave a wheel inside the strip, where it sticks. So the car
// is raised, if it must be, until every solid collider of it stands `kGroundClearance` above
// the highest ground under that collider's own width (not under one point of the car).
//
// World units, y up. Ground lines are the top of the ground pieces, left to right; a span
// over a gap between pieces needs no clearance.
#pragma once

#include <optional>
#include <vector>

#include "Scripts/Car/CarObject.h"
#include "engine/core/Math.h"
#include "engine/ground/SplineGround.h"
#include "engine/physics/Collider2D.h"

namespace Road::Respawn {

inline constexpr float kGroundClearance = 0.05f;

using GroundLine = std::vector<eng::Vec2>;

// The highest point of the lines over world x from minX to maxX; none where no line reaches.
std::optional<float> HighestGroundOver(const std::vector<GroundLine>& lines, float minX,
                                       float maxX);

// How far the boxes must all rise together for each to clear the ground under it by
// `clearance`; 0 when they already do.
float LiftToClear(const std::vector<eng::Bounds2D>& boxes, const std::vector<GroundLine>& lines,
                  float clearance = kGroundClearance);

// The ground pieces' top lines in world space.
std::vector<GroundLine> GroundLines(const std::vector<eng::Ref<eng::SplineGround>>& ground);

// Raises the car's holder until its solid colliders clear the ground; returns how far.
float PlaceClearOfGround(Car::CarObject& car, const std::vector<GroundLine>& lines);

}  // namespace Road::Respawn
