// What a road remembers across its own reloads, in memory only: whether the next start is a
// continue after an advert, and where it continues from.
#pragma once

#include "engine/core/Math.h"

namespace Road::Respawn {

class RespawnPointsHolder {
 public:
  static inline bool isRespawn = false;
  static inline eng::Vec3 currentPos;
};

}  // namespace Road::Respawn
