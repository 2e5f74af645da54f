// Places the long-lived services into a scene, as every scene carries them: the first copy
// made in a run is kept and later copies remove themselves.
#pragma once

#include "engine/core/World.h"

namespace Builders {

void PlaceServices(eng::World& world);

}  // namespace Builders
