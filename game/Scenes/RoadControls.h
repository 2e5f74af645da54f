// The road's on-screen controls: brake and gas at the bottom right, tilt left and right at the
// bottom left, each held by its own finger, and the back button at the top left. The canvas
// is laid out against the screen's height, so a button is 230 units tall on a phone's 1080
// pixels (about 15 mm at 400 dpi) and larger on tablets.
#pragma once

#include "Scripts/Road/RoadSceneManager.h"
#include "engine/core/World.h"

namespace Builders {

inline constexpr float kRoadButtonSize = 230;

void PlaceRoadControls(eng::World& world, Scenes::RoadSceneManager& road);

}  // namespace Builders
