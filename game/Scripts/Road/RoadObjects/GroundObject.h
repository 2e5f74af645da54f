// GroundObject: marks a ground piece, so that what lands on it knows it is the ground.
#pragma once

#include "engine/core/Component.h"

namespace Road::RoadObjects {

class GroundObject : public eng::ComponentT<GroundObject> {};

}  // namespace Road::RoadObjects
