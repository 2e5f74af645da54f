// DrawnRoadFile: a drawn ground made into an ordinary road file. The scenery set (one of the
// built-in roads) lends its sky, music, surface, colours, background layers and props; the
// ground, dead zones (under each gap, as on the moon road, and under the whole road), respawn
// points, coins and fuel cans come from the drawing. The result is checked with the road
// loader before anyone writes it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "Scripts/Road/Data/RoadData.h"
#include "Scripts/Road/Draw/StrokeGround.h"

namespace Road::Draw {

struct SceneryLook {
  float propSpacing = 12;    // between props along the road
  float gapZoneDrop = 3.5f;  // a gap's dead zone centre below its lower edge
};

nlohmann::json RoadJson(const DrawnGround& ground, const Road::Data::RoadDef& scenery,
                        const SceneryLook& look = {});

}  // namespace Road::Draw
