// The road's HUD and popups: the fuel gauge with its needle and low-fuel lamp (and the lamp's
// warning sound), the progress bar with a small picture of the car being driven (over one
// icon per fuel can), and the win and lose popups (RoadPopups.h), all wired to a RoadUI. Pictures
// and icon buttons only: nothing to read. Every control is at least 160 canvas units (12 mm on the
// phones and tablets we pose as).
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace Road::UI {
class Progressbar;
}

namespace Builders {

struct RoadHudMarkers {
  eng::Transform* start = nullptr;  // the road's start and end in the world
  eng::Transform* end = nullptr;
  eng::Transform* car = nullptr;      // what the bar's car picture follows
  eng::Transform* carRoot = nullptr;  // the car the picture shows (none: the bar's own car)
};

// Returns the bar, so that the fuel cans can put their icons on it.
Road::UI::Progressbar* PlaceRoadHud(eng::World& world, const RoadHudMarkers& markers);
// An icon on the bar at the world x of `worldX`; the can it stands for removes it.
eng::Object* PlaceBarIcon(eng::World& world, Road::UI::Progressbar& bar, float worldX);

}  // namespace Builders
