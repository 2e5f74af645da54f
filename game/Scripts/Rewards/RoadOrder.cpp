/*
 * Finds a road by its scene name and returns the next non-null entry with its original index: in
 * {A, null, B}, A leads to B at index 2.
 */
#include "Scripts/Rewards/RoadOrder.h"

namespace Rewards {

std::optional<NextRoad> NextRoadAfter(const std::vector<std::shared_ptr<LevelInfo>>& levels,
                                      const std::string& levelScene) {
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i] || levels[i]->levelScene != levelScene) continue;
    for (size_t j = i + 1; j < levels.size(); ++j)
      if (levels[j]) return NextRoad{int(j), levels[j]->levelScene};
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace Rewards
