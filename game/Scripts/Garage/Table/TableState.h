// TableState: where the parts table panel rests.
#pragma once

#include <cstdint>

namespace Garage::Table {

enum class TableState : int32_t {
  Top = 0,     // shown
  Bottom = 1,  // hidden below the screen edge
};

}  // namespace Garage::Table
