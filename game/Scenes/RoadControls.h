// The road's on-screen controls: brake and gas at the bottom right, tilt left and right at the
// bottom left, each held by its own finger, and the back button at the top left; a hand over
// the tilt buttons shows the one to press when the car keeps nearly going over (TiltHint). The
// canvas is laid out against the screen's width, so a 200-unit button is 244 pixels on a 2340-pixel
// phone (15.5 mm at 400 dpi) and 213 on a 2048-pixel tablet (20.5 mm at 264 dpi); no screen
// of the game's range brings one under 12 mm.
#pragma once

#include "Scripts/Road/EasyDriving.h"
#include "Scripts/Road/RoadSceneManager.h"
#include "engine/core/World.h"

namespace Builders {

inline constexpr float kRoadButtonSize = 200;

// With easy: the tilt hint over the tilt buttons, answering its near flips.
void PlaceRoadControls(eng::World& world, Scenes::RoadSceneManager& road,
                       Road::EasyDriving* easy = nullptr);

}  // namespace Builders
