// The road scene builder: one builder for every road. It reads the road's file
// (content/roads/<levelScene>.json), lays out its ground, scenery, finish, dead zones and
// respawn points, places the car holder at the start with the driver figure made ready for
// the road, the road's camera and the four driving buttons. A road file that does not load is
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
