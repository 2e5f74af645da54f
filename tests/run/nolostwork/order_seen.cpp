// order_seen BEFORE.png AFTER.png CHECK...: compares two screenshots of one screen, taken
// before and after parts were laid over the driver, at screen points (pixels, y up).
//
//   same X Y HALF    the square of half side HALF around (X, Y) looks as it did before
//   differ X Y HALF  it looks different: something now lies there
//   rim X Y R        in both shots, in nearly every direction from (X, Y), some pixel between
//                    R / 2 and R is light grey, as a screw's rim is (a hole's ring or a
//                    fastened screw's head), not a part's paint
//
// Prints one line per check that fails and exits 1 when any does.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kNoise = 24;            // per channel, out of 255: more than rendering noise
constexpr double kSameAtMost = 0.05;  // of a square's pixels changed, for "same"
constexpr double kDifferAtLeast = 0.5;
constexpr int kRimSamples = 24;
constexpr int kRimGreyAtLeast = 20;  // of the directions

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr Load(const char* path) {
  SurfacePtr raw(IMG_Load(path));
  return raw ? SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0)) : nullptr;
}

const Uint8* Pixel(const SDL_Surface* s, int x, int yUp) {
  const int row = s->h - 1 - yUp;
  return static_cast<const Uint8*>(s->pixels) + row * s->pitch + x * 4;
}

bool Inside(const SDL_Surface* s, int x, int yUp) {
  return x >= 0 && yUp >= 0 && x < s->w && yUp < s->h;
}

// The share of the square's pixels that changed between the shots; -1 off screen.
double Changed(const SDL_Surface* a, const SDL_Surface* b, int cx, int cy, int half) {
  long changed = 0, all = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      if (!Inside(a, x, y)) return -1;
      const Uint8 *p = Pixel(a, x, y), *q = Pixel(b, x, y);
      bool differs = false;
      for (int c = 0; c < 3; ++c) differs |= std::abs(int(p[c]) - int(q[c])) > kNoise;
      changed += differs;
      ++all;
    }
  return double(changed) / double(all);
}

bool LightGrey(const Uint8* p) {
  const int lo = std::min({int(p[0]), int(p[1]), int(p[2])});
  const int hi = std::max({int(p[0]), int(p[1]), int(p[2])});
  return lo >= 150 && hi - lo <= 60;
}

// Directions from (cx, cy) in which some pixel between r / 2 and r is light grey.
int GreyOnRim(const SDL_Surface* s, int cx, int cy, double r) {
  int grey = 0;
  for (int i = 0; i < kRimSamples; ++i) {
    const double a = 2 * M_PI * i / kRimSamples;
    bool found = false;
    for (double d = r / 2; d <= r && !found; d += 0.5) {
      const int x = int(std::lround(cx + d * std::cos(a))),
                y = int(std::lround(cy + d * std::sin(a)));
      found = Inside(s, x, y) && LightGrey(Pixel(s, x, y));
    }
    grey += found;
  }
  return grey;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (argc - 3) % 4 != 0) {
    std::fprintf(stderr, "usage: order_seen BEFORE.png AFTER.png CHECK...\n");
    return 2;
  }
  SurfacePtr before = Load(argv[1]), after = Load(argv[2]);
  if (!before || !after || before->w != after->w || before->h != after->h) {
    std::printf("cannot read two shots of one size: %s\n", IMG_GetError());
    return 1;
  }
  int failed = 0, checks = 0;
  for (int i = 3; i + 3 < argc; i += 4) {
    const std::string kind = argv[i];
    const int x = std::atoi(argv[i + 1]), y = std::atoi(argv[i + 2]);
    const double size = std::atof(argv[i + 3]);
    ++checks;
    std::string problem;
    if (kind == "same" || kind == "differ") {
      const double changed = Changed(before.get(), after.get(), x, y, int(size));
      if (changed < 0)
        problem = "off the screen";
      else if (kind == "same" && changed > kSameAtMost)
        problem = std::to_string(int(changed * 100)) + "% of it changed";
      else if (kind == "differ" && changed < kDifferAtLeast)
        problem = "only " + std::to_string(int(changed * 100)) + "% of it changed";
    } else if (kind == "rim") {
      for (const auto& [name, shot] : {std::pair{"before", before.get()}, {"after", after.get()}}) {
        const int grey = GreyOnRim(shot, x, y, size);
        if (grey < kRimGreyAtLeast)
          problem += std::string(name) + ": " + std::to_string(grey) + " of " +
                     std::to_string(kRimSamples) + " directions grey; ";
      }
    } else {
      problem = "unknown check";
    }
    if (!problem.empty()) {
      std::printf("FAIL %s %d %d %g: %s\n", kind.c_str(), x, y, size, problem.c_str());
      ++failed;
    }
  }
  if (checks == 0) {
    std::printf("no checks given\n");
    return 1;
  }
  std::printf("%d of %d checks hold\n", checks - failed, checks);
  return failed ? 1 : 0;
}
