// SortingGroup: the renderers of its object and everything below it sort as one unit, at the
// group's layer, order and the object's depth, and by their own keys inside the group.
// A disabled group has no effect.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace eng {

class SortingGroup : public ComponentT<SortingGroup> {
 public:
  std::string sortingLayerName = "Default";
  int16_t sortingOrder = 0;
};

}  // namespace eng
