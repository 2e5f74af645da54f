// Places the long-lived services into a scene, as every scene carries them: the first copy
// made in a run is kept and later copies remove themselves.
#pragma once

#include "Scripts/Car/CarsManager.h"
#include "Scripts/Catalogue/CatalogueLoader.h"
#include "engine/core/World.h"

namespace Builders {

void PlaceServices(eng::World& world);
// A car store holding the catalogue's lists; the first one placed in a run is kept.
CarsManager* PlaceCarsManager(eng::World& world, const Catalogue& catalogue);

}  // namespace Builders
