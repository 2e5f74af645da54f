// parts_drawn BACKDROP.png SHOT.png LOG: checks that every part the showcase logged is really
// drawn in SHOT.png, where it said it would be.
//
// Log lines: "Showcase part|screw <car> <part> <left> <top> <right> <bottom> <art|->", in the
// drawing order of each car. A part's visible area is its rect less what may cover it: the
// solid pixels of its car's parts logged after it and the rects of its car's fastened screws
// (the figure, with no one picture, covers its whole rect). A part with art is drawn
// when most of its art's opaque pixels in that area (the art rasterized at the rect's size)
// show in the shot in the art's own colours; the figure, many pieces with no one picture, is
// drawn when enough of its area differs from the bare backdrop in BACKDROP.png. Prints one
// line per part that fails and exits 1 when any does; a part with too little left visible to
// judge fails too (no child could see it either).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kBackdropDifference = 24;  // per channel, out of 255: more than rendering noise
constexpr int kArtDifference = 48;       // per channel: scaling blurs edges, smoke drifts over
constexpr double kArtShown = 0.3;        // of the art's visible opaque pixels: moving pieces
                                         // (propeller blades) leave their rest place
constexpr double kFigureShown = 0.08;    // of the figure's visible area; most sits in the car
constexpr long kEnoughPixels = 150;      // visible pixels below this are too few to judge

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr Rgba(SDL_Surface* raw) {
  SurfacePtr owned(raw);
  return owned ? SurfacePtr(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0))
               : nullptr;
}

SurfacePtr LoadArt(const std::string& path, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SurfacePtr s = Rgba(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return s;
}

const Uint8* Pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

bool Near(const Uint8* a, const Uint8* b, int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(a[c]) - int(b[c])) > tolerance) return false;
  return true;
}

struct Entry {
  std::string kind, car, id, art;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  SurfacePtr raster;  // the art at the rect's size; none for the figure and screws
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  // Whether this entry's drawing may hide the screen pixel (x, y).
  bool Covers(int x, int y) const {
    if (!Contains(x, y)) return false;
    if (!raster) return true;
    const int ax = x - x0, ay = y - y0;
    return ax < raster->w && ay < raster->h && Pixel(raster.get(), ax, ay)[3] > 16;
  }
};

std::vector<Entry> ReadLog(const char* log) {
  std::vector<Entry> entries;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("Showcase ");
    if (at == std::string::npos) continue;
    std::istringstream fields(line.substr(at + 9));
    Entry e;
    if (!(fields >> e.kind >> e.car >> e.id >> e.x0 >> e.y0 >> e.x1 >> e.y1 >> e.art)) continue;
    if (e.kind == "part" && e.art != "-") e.raster = LoadArt(e.art, e.x1 - e.x0, e.y1 - e.y0);
    entries.push_back(std::move(e));
  }
  return entries;
}

bool Covered(const Entry& part, const std::vector<Entry>& all, int x, int y) {
  for (const Entry& other : all)
    if (other.car == part.car && (&other > &part || other.kind == "screw") && other.Covers(x, y))
      return true;
  return false;
}

struct Tally {
  long looked = 0, shown = 0;
  double Share() const { return looked ? double(shown) / double(looked) : 0; }
};

// `shown(x, y, ax, ay)` says whether the shot's pixel (x, y) shows what it should; (ax, ay) is
// the same point in the part's own art.
template <class F>
Tally Count(const Entry& part, const std::vector<Entry>& all, const SDL_Surface* shot, F shown) {
  Tally t;
  for (int y = std::max(0, part.y0); y < std::min(shot->h, part.y1); ++y)
    for (int x = std::max(0, part.x0); x < std::min(shot->w, part.x1); ++x)
      if (!Covered(part, all, x, y)) shown(x, y, x - part.x0, y - part.y0, t);
  return t;
}

// The share of the part's visible area that shows it, or -1 when it cannot be judged.
double ShownShare(const Entry& part, const std::vector<Entry>& all, const SDL_Surface* backdrop,
                  const SDL_Surface* shot, std::string& why) {
  if (part.art == "-") {
    const Tally t = Count(part, all, shot, [&](int x, int y, int, int, Tally& t) {
      ++t.looked;
      t.shown += !Near(Pixel(backdrop, x, y), Pixel(shot, x, y), kBackdropDifference);
    });
    return t.looked < kEnoughPixels ? -1 : t.Share() / kFigureShown * kArtShown;
  }
  const SDL_Surface* art = part.raster.get();
  if (!art) {
    why = "cannot rasterize " + part.art;
    return 0;
  }
  const Tally t = Count(part, all, shot, [&](int x, int y, int ax, int ay, Tally& t) {
    if (ax >= art->w || ay >= art->h) return;
    const Uint8* a = Pixel(art, ax, ay);
    if (a[3] < 250) return;  // only where the art is solid
    ++t.looked;
    t.shown += Near(a, Pixel(shot, x, y), kArtDifference);
  });
  return t.looked < kEnoughPixels ? -1 : t.Share();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: parts_drawn BACKDROP.png SHOT.png LOG\n");
    return 2;
  }
  SurfacePtr backdrop = Rgba(IMG_Load(argv[1])), shot = Rgba(IMG_Load(argv[2]));
  if (!backdrop || !shot || backdrop->w != shot->w || backdrop->h != shot->h) {
    std::fprintf(stderr, "parts_drawn: cannot read two screenshots of one size\n");
    return 2;
  }
  const std::vector<Entry> entries = ReadLog(argv[3]);
  int looked = 0, missing = 0, unjudged = 0;
  for (const Entry& e : entries) {
    if (e.kind != "part") continue;
    ++looked;
    std::string why;
    const double share = ShownShare(e, entries, backdrop.get(), shot.get(), why);
    if (share < 0) {
      std::printf("hidden: %s %s (too little of it is left visible to judge)\n", e.car.c_str(),
                  e.id.c_str());
      ++unjudged;
      continue;
    }
    if (std::getenv("PARTS_DRAWN_VERBOSE"))
      std::printf("%s %s %.0f%%\n", e.car.c_str(), e.id.c_str(), 100 * share);
    if (share >= kArtShown) continue;
    std::printf("not drawn: %s %s (%.0f%% shown) %s\n", e.car.c_str(), e.id.c_str(), 100 * share,
                why.c_str());
    ++missing;
  }
  if (looked == 0) std::printf("the log names no parts\n");
  std::printf("%d parts looked at, %d hidden, %d not drawn\n", looked, unjudged, missing);
  return missing || unjudged || looked == 0 ? 1 : 0;
}
