// RoadCarItem: a part's road-side record, added to every part by the car assembly. The
// connectivity walk marks the parts it reaches from the driver figure through fastened screws.
#pragma once

#include "engine/core/Component.h"

namespace Car::Road {

class RoadCarItem : public eng::ComponentT<RoadCarItem> {
 public:
  bool isOnCar = false;
};

}  // namespace Car::Road
