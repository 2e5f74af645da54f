// BuildPartsTable: places the garage's parts table for the "GarageScene": a panel along the
// bottom of `parent` (a rectangle on a canvas covering the screen, or the safe area) with
// the five category buttons on its left and the scrolling cards of the shown table on its
// right, one card per catalogue part or head. Values come from content/garage/table.json.
//
// Every button and card is at least 12 mm across on the device (the size grows with the
// screen's dpi), so the panel's height depends on the screen: controls the scene places near
// the bottom go above `height`. Cards and their parts sit on the "UI" layer (5); keep it out
// of the dragger's and the delete tool's layer masks.
#pragma once

#include "Scripts/Garage/Table/TableController.h"
#include "engine/core/World.h"

namespace Builders {

struct PartsTable {
  Garage::Table::TableController* controller = nullptr;
  float height = 0;       // canvas units the shown panel covers above the bottom of `parent`
  float controlSize = 0;  // canvas units of a category button's side and a card's height
};

PartsTable BuildPartsTable(eng::World& world, eng::Transform& parent);

// The side, in canvas units of `canvasTransform`'s canvas, that makes a control at least
// `millimetres` across on the current screen, and never less than `minUnits`.
float ControlSizeFor(eng::Transform& canvasTransform, float millimetres, float minUnits);

}  // namespace Builders
