// Places the road file's objects: gold and silver coins and fuel cans (each can with its icon
// on the HUD's bar), boxes, balls, cranes and flying objects. How each kind looks, sounds and
// bursts comes from content/roads/objects.json; where each one stands, and its own settings
// (a can's fuel, a ball's lives, whether a crane breaks, a flier's direction and speed), from
// the road file. An entry of a kind the game does not know is logged and left out.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Road/Data/RoadData.h"
#include "engine/core/World.h"

namespace Road::UI {
class Progressbar;
}

namespace Builders {

// The car's collector of collectables, with its effect pools' templates, on the driver figure.
void PlaceItemsCollector(eng::World& world, eng::Transform& figure);
// Returns a message when objects.json does not load (the road still runs without objects).
std::optional<std::string> PlaceRoadObjects(eng::World& world,
                                            const std::vector<Road::Data::RoadObject>& objects,
                                            Road::UI::Progressbar* bar);
// Every picture in the scene whose art objects.json's "scenery" lists answers a tap with a
// wiggle and its sound (the sun, clouds, trees, the blimp...). Call once the scene is laid out.
void PlaceSceneryTaps(eng::World& world);

}  // namespace Builders
