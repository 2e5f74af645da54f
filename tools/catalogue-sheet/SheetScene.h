// SheetScene: the catalogue laid out for review on a light board, one titled section per
// kind (bodies, engines, wheels, accessories, heads, default cars), each picture labelled
// with its id. Parts show their screw points.
#pragma once

#include "engine/core/World.h"

namespace Sheet {

constexpr float kPixelsPerUnit = 56;
constexpr float kWidthUnits = 25;

// The sheet's height in world units for the loaded catalogue.
float HeightUnits();
void BuildSheetScene(eng::World& world);

}  // namespace Sheet
