// CarShowcaseScene: each car slot's default car drawn by CarObject, side by side on the garage
// backdrop with their animations running: a look at the car content. Set `slot` to show one
// slot only.
#pragma once

#include "engine/core/World.h"

namespace Builders {

struct CarShowcase {
  static inline int slot = -1;  // an index into the catalogue's slots; -1 shows them all
};

void BuildCarShowcaseScene(eng::World& world);

}  // namespace Builders
