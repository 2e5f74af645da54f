// svgpng IN.svg SIZE OUT.png
//
// Rasterizes an SVG into a SIZE x SIZE PNG with the loader the game draws its art with, so
// the desktop icon's bitmaps are made at build time from the one drawing. Fails when the file
// does not load or comes out fully transparent.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool AnyOpaque(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<long>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] >= 8) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  if (argc != 4 ||
      std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), size).ec != std::errc() ||
      size <= 0 || size > 4096) {
    std::fprintf(stderr, "usage: svgpng IN.svg SIZE OUT.png (SIZE 1..4096)\n");
    return 2;
  }
  SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
  if (!rw) {
    std::fprintf(stderr, "svgpng: cannot open %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SurfacePtr raw(IMG_LoadSizedSVG_RW(rw, size, size));
  SDL_RWclose(rw);
  SurfacePtr rgba(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
  if (!rgba || rgba->w != size || rgba->h != size || !AnyOpaque(rgba.get())) {
    std::fprintf(stderr, "svgpng: %s does not draw at %dx%d: %s\n", argv[1], size, size,
                 IMG_GetError());
    return 1;
  }
  if (IMG_SavePNG(rgba.get(), argv[3]) != 0) {
    std::fprintf(stderr, "svgpng: cannot write %s: %s\n", argv[3], IMG_GetError());
    return 1;
  }
  return 0;
}
