// ScreenUtil: the physical screen in inches (pixels divided by the reported dpi, each side
// on its own) and its sort: phone, tablet or ultra-wide by the width/height ratio.
#pragma once

#include <cstdint>

enum class ScreenType : int32_t { Phone = 0, Tablet = 1, UltraWide = 2 };

class ScreenUtil {
 public:
  static float ScreenWidth();
  static float ScreenHeight();
  static float ScreenSize();
  static float ScreenWidthDivHeight();
  static float ScreenHeightDivWidth();
  static bool IsTablet();
  static ScreenType Type();
};
