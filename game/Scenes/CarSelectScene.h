// Builds the "SelectCarScene": a carousel of car slot cards, each showing that slot's car
// clipped to the card, the delete button and its confirmation popup, the music toggle, and a
// small corner control for grown-ups that opens the language list.
#pragma once

#include "engine/core/World.h"

namespace Builders {

void BuildCarSelectScene(eng::World& world);

}  // namespace Builders
