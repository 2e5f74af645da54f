// PartPlacement: where a car's part may sit, for a default car and for a saved one alike. A
// part's local position goes to physics and drawing, which survive neither a number that is
// not finite nor a part thousands of units from its driver (Box2D loses its precision there,
// and a save with a part at 1e30 is damaged, not a car). Every car the garage builds keeps
// its parts within a few units.
#pragma once

#include <cmath>
#include <string>

#include "game/Scripts/LoaderStorage/Vec3.h"

inline constexpr float kMaxPartOffset = 1000;

inline bool Placeable(const Vec3& v) {
  for (float x : {v.x, v.y, v.z})
    if (!std::isfinite(x) || std::abs(x) > kMaxPartOffset) return false;
  return true;
}

// What a position that is not Placeable breaks, as the refusals word it.
inline std::string PlacementRule() {
  const std::string bound = std::to_string(int(kMaxPartOffset));
  return "expected three numbers between -" + bound + " and " + bound;
}
