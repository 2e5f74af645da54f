// Registers every scene of the game with the world, by name.
#pragma once

#include "engine/core/World.h"

namespace Builders {

void RegisterGameScenes(eng::World& world);

}  // namespace Builders
