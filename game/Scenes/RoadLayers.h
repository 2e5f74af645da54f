// RoadLayers: the road scene's physics layers for its driver's head and its cranes, which never
// meet: a crane knocked down by the car falls behind the driver, so however its beam and legs
// tumble (and Box2D's order of pairs decides that) they cannot end the run on the driver's head.
#pragma once

#include "engine/core/World.h"

namespace Builders {

constexpr int kDriverHeadLayer = 9;
constexpr int kCraneLayer = 10;

void KeepCranesOffTheHead(eng::World& world);

}  // namespace Builders
