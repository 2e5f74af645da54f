// artcheck OUT.png FILE.svg...
//
// Rasterizes every SVG at its natural size and at twice that size with the same loader the game
// uses, fails for any file that does not load or comes out fully transparent, and writes a contact
// sheet on a light grey background. Each picture gets a thin frame one pixel outside its bounds, so
// art cut off by its viewBox shows against the frame. Pictures whose opaque pixels touch their
// border are listed as a hint (expected for full-screen backgrounds, suspicious for parts).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr LoadSvg(const std::string& path, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SurfacePtr raw(IMG_LoadSizedSVG_RW(rw, width, height));
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Coverage {
  long opaque = 0;
  bool touchesEdge = false;
};

Coverage Measure(SDL_Surface* s) {
  Coverage c;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<long>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      if (row[x * 4 + 3] < 8) continue;
      ++c.opaque;
      if (x == 0 || y == 0 || x == s->w - 1 || y == s->h - 1) c.touchesEdge = true;
    }
  }
  SDL_UnlockSurface(s);
  return c;
}

struct Picture {
  std::string path;
  SurfacePtr surface;
  int x = 0;
  int y = 0;
};

constexpr int kGap = 24;
constexpr int kMinSheetWidth = 2048;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.png FILE.svg...\n", argv[0]);
    return 2;
  }
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "artcheck: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }

  std::vector<Picture> pictures;
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    SurfacePtr natural = LoadSvg(path, 0, 0);
    if (!natural) {
      std::fprintf(stderr, "artcheck: FAIL %s: does not load (%s)\n", path.c_str(), SDL_GetError());
      ++failures;
      continue;
    }
    SurfacePtr doubled = LoadSvg(path, natural->w * 2, natural->h * 2);
    if (!doubled) {
      std::fprintf(stderr, "artcheck: FAIL %s: does not load at 2x (%s)\n", path.c_str(),
                   SDL_GetError());
      ++failures;
      continue;
    }
    const Coverage c1 = Measure(natural.get());
    const Coverage c2 = Measure(doubled.get());
    if (c1.opaque == 0 || c2.opaque == 0) {
      std::fprintf(stderr, "artcheck: FAIL %s: rasterizes empty\n", path.c_str());
      ++failures;
      continue;
    }
    std::printf("artcheck: ok   %s %dx%d, %.0f%% covered%s\n", path.c_str(), natural->w, natural->h,
                100.0 * static_cast<double>(c1.opaque) / (natural->w * natural->h),
                c1.touchesEdge ? ", touches its edge" : "");
    pictures.push_back({path, std::move(natural)});
    pictures.push_back({path, std::move(doubled)});
  }

  // Shelf packing in input order: each file's two sizes sit side by side.
  int sheetWidth = kMinSheetWidth;
  for (const Picture& p : pictures) sheetWidth = std::max(sheetWidth, p.surface->w + 2 * kGap);
  int cursorX = kGap;
  int cursorY = kGap;
  int shelfHeight = 0;
  for (Picture& p : pictures) {
    if (cursorX + p.surface->w + kGap > sheetWidth) {
      cursorX = kGap;
      cursorY += shelfHeight + kGap;
      shelfHeight = 0;
    }
    p.x = cursorX;
    p.y = cursorY;
    cursorX += p.surface->w + kGap;
    shelfHeight = std::max(shelfHeight, p.surface->h);
  }
  const int sheetHeight = std::max(cursorY + shelfHeight + kGap, 2 * kGap);

  SurfacePtr sheet(
      SDL_CreateRGBSurfaceWithFormat(0, sheetWidth, sheetHeight, 32, SDL_PIXELFORMAT_RGBA32));
  if (!sheet) {
    std::fprintf(stderr, "artcheck: cannot create the sheet: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0xdd, 0xdd, 0xdd, 0xff));
  const Uint32 frame = SDL_MapRGBA(sheet->format, 0x9a, 0x9a, 0xa8, 0xff);
  for (const Picture& p : pictures) {
    SDL_Rect outer{p.x - 1, p.y - 1, p.surface->w + 2, p.surface->h + 2};
    SDL_FillRect(sheet.get(), &outer, frame);
    SDL_Rect inner{p.x, p.y, p.surface->w, p.surface->h};
    SDL_FillRect(sheet.get(), &inner, SDL_MapRGBA(sheet->format, 0xdd, 0xdd, 0xdd, 0xff));
    SDL_SetSurfaceBlendMode(p.surface.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(p.surface.get(), nullptr, sheet.get(), &inner);
  }

  if (IMG_SavePNG(sheet.get(), argv[1]) != 0) {
    std::fprintf(stderr, "artcheck: cannot write %s: %s\n", argv[1], SDL_GetError());
    ++failures;
  }
  SDL_Quit();
  if (failures > 0) {
    std::fprintf(stderr, "artcheck: %d file(s) failed\n", failures);
    return 1;
  }
  std::printf("artcheck: wrote %s (%dx%d)\n", argv[1], sheetWidth, sheetHeight);
  return 0;
}
