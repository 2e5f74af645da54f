// RoadOrder: the road that follows a road, in the catalogue's order; none after the last one
// (and for a road the catalogue does not know), where the win popup goes back to the road
// selection instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Catalogue/CarItemSO.h"

namespace Rewards {

struct NextRoad {
  int index;  // in the catalogue's list
  std::string levelScene;
};

std::optional<NextRoad> NextRoadAfter(const std::vector<std::shared_ptr<LevelInfo>>& levels,
                                      const std::string& levelScene);

}  // namespace Rewards
