// Builds the "SelectRoadScene": a carousel of road cards with their localized titles, a back
// button to the garage, the music toggle and a swipe detector.
#pragma once

#include "engine/core/World.h"

namespace Builders {

void BuildRoadSelectScene(eng::World& world);

}  // namespace Builders
