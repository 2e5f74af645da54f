// ArtFile: an art file's bytes, read the one way every use of the file reads them (its size
// for a sprite, its raster, a window icon), with the bounds an SVG must keep checked on the
// way: at most kMaxArtBytes bytes, kMaxArtElements elements and kMaxArtPixels a side (in any
// unit, or by its viewBox alone), and a size stated at all. Art past them would take gigabytes
// or minutes to rasterize; it is refused with the reason, before any raster is made. Other art
// (PNG) is read whole, as its decoder checks it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace eng {

struct ArtFile {
  // The game's largest picture is 4000 pixels wide and holds a few hundred elements.
  static constexpr int kMaxArtPixels = 8192;
  static constexpr std::size_t kMaxArtBytes = 1 << 20;
  static constexpr std::size_t kMaxArtElements = 20000;

  std::string bytes;             // empty when refused or unreadable
  std::optional<Vec2> declared;  // the size an SVG's root states in whole pixels, if it does
  std::string refusal;           // why the art must not be drawn; empty when it may be

  static bool IsSvgPath(const std::string& path);
  static ArtFile Read(const std::string& path);
  // The picture the bytes hold at its own size (a PNG's pixels, an SVG's declared size): none
  // when they cannot be decoded, with SDL_image's reason in IMG_GetError().
  SDL_Surface* Decode(const std::string& path) const;
};

}  // namespace eng
