// The garage ("GarageScene"): the chosen slot's car in the middle of a garage backdrop that
// covers the view at every zoom step and screen shape, the parts table at the bottom, the
// delete and screw toggles, the zoom buttons, back and finish. Values: scenes/garage.json.
#pragma once

#include "engine/core/World.h"

namespace Builders {

void BuildGarageScene(eng::World& world);

}  // namespace Builders
