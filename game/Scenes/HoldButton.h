// HoldButton: a round button that only a grown-up's hold works (Tools::GrownUpsGate), with the
// ring of dots that fills while it is held, laid out around the button in the same parent so
// that the button's own grow and wiggle leave the ring still. A shorter press wiggles it with
// a gentle "no". Listen to the returned gate's onOpen (and onTap).
#pragma once

#include <string>

#include "Scenes/UiBuilder.h"
#include "Scripts/Tools/GrownUpsGate.h"
#include "engine/core/World.h"

namespace Builders {

struct HoldRing {
  int dots = 16;
  float radius = 58;  // canvas units from the button's centre to each dot's
  float dotSize = 20;
};

Tools::GrownUpsGate* MakeHoldButton(eng::World& world, const std::string& name,
                                    eng::Transform& parent, const Placement& at,
                                    const std::string& art, const HoldRing& ring);

}  // namespace Builders
