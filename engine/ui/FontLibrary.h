// FontLibrary: the game's font, found through fontconfig, opened by SDL_ttf at each pixel
// size and outline width asked for. The preferred faces are rounded ones (Comfortaa, then
// Quicksand, from Debian's fonts-comfortaa / fonts-quicksand), falling back to DejaVu Sans
// Bold (fonts-dejavu-core). Fonts stay open for the life of the process.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace eng {

class FontLibrary {
 public:
  // The font file used; empty when fontconfig finds none of the faces.
  static const std::string& FontPath();
  // nullptr when no font is available (logged once).
  static TTF_Font* Get(int pixelSize, int outlinePixels = 0);
};

}  // namespace eng
