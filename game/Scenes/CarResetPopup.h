// Builds the car selection's reset popup on `canvas`: over a dimming backdrop, the question,
// the slot's car as it is, an arrow, the car it will be, a tick that resets only when held
// for 2 s (its ring filling meanwhile) and a cross that closes at a tap. The two cars are
// real cars in the world, shown over the panel by a camera drawn over the UI.
#pragma once

#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "engine/core/World.h"

namespace Builders {

eng::Ref<CarSelect::DeletePopup> PlaceCarResetPopup(eng::World& world, eng::Transform& canvas,
                                                    CarSelect::CarSelectSceneManager* screen);

}  // namespace Builders
