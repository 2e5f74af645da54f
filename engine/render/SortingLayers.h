// SortingLayers: the named sorting layers in drawing order (first drawn first). The list is
// set once at start-up; "Default" always exists (it is put first when the list lacks it).
// An unknown name reads as "Default".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
 public:
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& names();
  // Position of the layer in the drawing order; unknown names give Default's position.
  static int IndexOf(std::string_view name);
};

}  // namespace eng
