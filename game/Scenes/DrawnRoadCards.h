// The road selection's drawn roads: a card for each drawn road that loads (its picture the
// road's thumbnail, a trash button that asks before it throws the road away, with the tick
// held as for a car's reset), then the drawing card, which opens the drawing screen or, with
// kMaxDrawnRoads drawn already, shakes its "no". A drawn road that does not load has no card
// (its file is set aside by DrawnRoads).
#pragma once

#include "Scripts/LevelSelect/LevelSelectSceneManager.h"
#include "engine/core/World.h"

namespace Builders {

void PlaceDrawnRoadCards(eng::World& world, eng::Transform& canvas, eng::Transform& templates,
                         LevelSelect::LevelSelectSceneManager& screen);

}  // namespace Builders
