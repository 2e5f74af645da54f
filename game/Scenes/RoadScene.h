// The road scene builder: one builder for every road. It reads the road's file
// (content/roads/<levelScene>.json), lays out its ground, scenery, finish, dead zones and
// respawn points, closes the road on the left with a wall of tyres (6 units in from the
// ground's left end, 4 or more behind the start; the view reaches back to the ground's end),
// places the car holder at the start with the driver figure made ready for the road, the
// road's camera and the four driving buttons. A road file that does not load is
// logged with its file and field, and the scene sends the game back to the road selection.
#pragma once

#include <string>

#include "engine/core/World.h"

namespace Builders {

struct RoadSceneOptions {
  static inline bool autopilot = false;  // --autopilot: the road drives itself
};

void BuildRoadScene(eng::World& world, const std::string& levelScene);

}  // namespace Builders
