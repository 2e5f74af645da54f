// CarScene: an engine world set up like a road: spline ground pieces made solid the way the
// road does it (a strip polygon under the sampled curve), coins as triggers, a few loose
// crates, and a car of one compound body (a figure with its parts) on sprung, motorised wheels
// driven every physics step by a stand-in for the game's car controller.
#pragma once

#include "engine/core/World.h"

namespace bench {

struct CarSceneSize {
  int groundPieces = 6;
  int coins = 120;
  int crates = 12;
  int wheels = 2;
  int parts = 8;  // colliders joined to the car body
};

// Adds physics to `world` and builds the scene; the car drives from the first step.
void BuildCarScene(eng::World& world, const CarSceneSize& size = {});

}  // namespace bench
