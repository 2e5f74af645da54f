// GarageMode: what a touch on the car does in the garage. The table is shown only in Build.
#pragma once

#include <cstdint>

namespace Garage {

enum class GarageMode : int32_t {
  Build = 0,   // parts are dragged from the table onto the car and moved on it
  Delete = 1,  // a tap on a part deletes it
  Screw = 2,   // a tap fastens the screws under the finger
};

}  // namespace Garage
