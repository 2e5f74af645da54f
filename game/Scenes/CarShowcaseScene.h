// CarShowcaseScene: each car slot's default car drawn by CarObject, in rows of three on the
// garage backdrop with their animations running: a look at the car content. Set `slot` to
// show one slot only, or kNone (or BB_SHOWCASE_SLOT=none) for the bare backdrop.
//
// Once the cars are built it logs where each part is drawn, one line per part:
// "Showcase part <car id> <part id> <left> <top> <right> <bottom>" in screen pixels with the
// origin at the top left (as in a screenshot), so a check can look at the pixels under it.
#pragma once

#include "engine/core/World.h"

namespace Builders {

struct CarShowcase {
  static constexpr int kAll = -1, kNone = -2;
  static inline int slot = kAll;  // an index into the catalogue's slots, kAll or kNone
};

void BuildCarShowcaseScene(eng::World& world);

}  // namespace Builders
