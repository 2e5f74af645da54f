// WindowPlacement: where a desktop window first opens and what it keeps for the next start.
// PlaceWindow gives the saved size when it still fits the display's usable area (the desktop
// less its panels), else the largest 16:9 that does; either way with room above it for the
// window manager's title bar and centred in what is left, so a small laptop screen shows the
// whole window, title bar included. The size and fullscreen state live in the preferences.
#pragma once

#include <optional>

namespace eng {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowRect&) const = default;
};

// Room left for the window manager's frame around the window, in screen pixels: its title
// bar above, thin borders on the other sides. Decorations are drawn by the window manager and
// only measurable once the window is on screen; these cover the common desktops.
struct WindowFrame {
  int top = 40, side = 6, bottom = 6;
};

struct SavedWindow {
  std::optional<WindowRect> size;  // width and height only
  bool fullscreen = false;
};

WindowRect PlaceWindow(const WindowRect& usable, const std::optional<WindowRect>& saved,
                       const WindowFrame& frame = {});

SavedWindow LoadSavedWindow();
void SaveWindow(int width, int height, bool fullscreen);

}  // namespace eng
