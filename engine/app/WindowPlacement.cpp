/*
 * Chooses the rectangle a window opens with, testing the size read from Preferences against the
 * usable area less the frame, and writes size and fullscreen state back there.
 */
#include "engine/app/WindowPlacement.h"

#include <algorithm>

#include "engine/services/Preferences.h"

namespace eng {
namespace {

// A saved size below this is a window dragged to nothing; the next start opens a real one.
constexpr int kSmallestWidth = 480, kSmallestHeight = 270;

const char* const kWidthKey = "windowWidth";
const char* const kHeightKey = "windowHeight";
const char* const kFullscreenKey = "windowFullscreen";

}  // namespace

WindowRect PlaceWindow(const WindowRect& usable, const std::optional<WindowRect>& saved,
                       const WindowFrame& frame) {
  const int roomW = std::max(1, usable.width - 2 * frame.side);
  const int roomH = std::max(1, usable.height - frame.top - frame.bottom);
  WindowRect r;
  if (saved && saved->width <= roomW && saved->height <= roomH && saved->width >= kSmallestWidth &&
      saved->height >= kSmallestHeight) {
    r.width = saved->width;
    r.height = saved->height;
  } else {
    // With 1354 by 692 of room, the width is min(1354, 692 * 16 / 9 = 1230) and the height 1230 *
    // 9 / 16 = 691, both rounded down.
    r.width = std::min(roomW, roomH * 16 / 9);
    r.height = r.width * 9 / 16;
  }
  r.x = usable.x + frame.side + (roomW - r.width) / 2;
  r.y = usable.y + frame.top + (roomH - r.height) / 2;
  return r;
}

SavedWindow LoadSavedWindow() {
  SavedWindow s;
  // With either key missing the size stays empty, which PlaceWindow takes as nothing saved.
  if (Preferences::HasKey(kWidthKey) && Preferences::HasKey(kHeightKey))
    s.size = WindowRect{0, 0, Preferences::GetInt(kWidthKey), Preferences::GetInt(kHeightKey)};
  s.fullscreen = Preferences::GetInt(kFullscreenKey) != 0;
  return s;
}

void SaveWindow(int width, int height, bool fullscreen) {
  // Only changed values are written; the HasKey test stores a first width even if GetInt's answer
  // for a missing key happens to equal it.
  if (Preferences::GetInt(kWidthKey) != width || !Preferences::HasKey(kWidthKey))
    Preferences::SetInt(kWidthKey, width);
  if (Preferences::GetInt(kHeightKey) != height || !Preferences::HasKey(kHeightKey))
    Preferences::SetInt(kHeightKey, height);
  if ((Preferences::GetInt(kFullscreenKey) != 0) != fullscreen)
    Preferences::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace eng
