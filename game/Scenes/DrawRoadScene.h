// The drawing screen ("DrawRoadScene"): a sky, a grid of faint dots over a canvas that
// scrolls sideways, the car's start at the left, the finish flag to drag, the strokes the
// finger draws, and the controls: back, undo, clear, the five backdrop buttons and the green
// go flag. Its values are scenes/drawroad.json. The go flag saves the drawing as a drawn road
// and drives it at once; the road's card then waits on the road selection.
#pragma once

#include "engine/core/World.h"

namespace Builders {

inline constexpr const char* kDrawRoadScene = "DrawRoadScene";

void BuildDrawRoadScene(eng::World& world);
// Registers the scene of every drawn road there is, and the drawing screen.
void RegisterDrawnRoadScenes(eng::World& world);
void RegisterDrawnRoadScene(eng::World& world, const std::string& sceneName);

}  // namespace Builders
