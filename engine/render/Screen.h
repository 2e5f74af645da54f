// Screen: the facts about the display the game runs on, in pixels: its size, its density and
// the safe area (the part not covered by notches or rounded corners; the whole screen on a
// desktop). One Screen is current for the process; the app sets it at start-up from the
// device or from --screen / --dpi / --safe-area, and every module reads it statically.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

struct Screen {
  int width = 1920;
  int height = 1080;
  float dpi = 96;                   // 0 when the device does not know
  Rect safeArea{0, 0, 1920, 1080};  // pixels, origin bottom left

  static const Screen& Current();
  // An empty safe area (width or height 0) stands for the whole screen.
  static void Set(Screen screen);
  // The desktop's facts for a window of the given size: the display's dpi when SDL knows it,
  // safe area = full window. Needs SDL's video subsystem; without it dpi stays 96.
  static Screen FromDisplay(int width, int height);

  // "2340x1080" -> {2340, 1080}; none when malformed or not positive.
  static std::optional<Vec2> ParseSize(std::string_view text);
  // "X,Y,W,H" in pixels -> the rect; none when malformed.
  static std::optional<Rect> ParseRect(std::string_view text);
};

}  // namespace eng
