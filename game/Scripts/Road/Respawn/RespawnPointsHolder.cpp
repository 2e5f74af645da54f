/*
 * Gathers the respawn points below the holder and turns the place of a lost run into the stored
 * restart position, which is static and so outlives the holder.
 */
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Road::Respawn {

void RespawnPointsHolder::Awake() {
  Instance = this;
  points.clear();
  for (RespawnPoint* p : object().GetComponentsInChildren<RespawnPoint>()) points.emplace_back(p);
}

void RespawnPointsHolder::OnDestroy() {
  // A holder of an unloaded road must not be picked by the next one's crash.
  if (Instance == this) Instance = nullptr;
}

void RespawnPointsHolder::GetClosest(eng::Vec2 point) {
  if (points.empty()) return;
  RespawnPoint* chosen = points.front().get();
  float best = std::numeric_limits<float>::max();
  for (const auto& ref : points) {
    RespawnPoint* p = ref.get();
    if (!p) continue;
    const eng::Vec2 d = p->transform().position().xy() - point;
    // Squared distances rank the points as true ones would, so no root is taken: offsets (3, 4)
    // and (6, 0) give 25 and 36, and the first wins.
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < best) {
      best = distance;
      chosen = p;
    }
  }
  if (chosen) currentPos = chosen->transform().position().xy();
}

}  // namespace Road::Respawn
