// Whether something is seen on screen: the world is drawn headless with it and without it,
// and the pixels of a small box around it compared. A drawing hidden under opaque ones changes
// none of them; one in front changes many.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

struct FrameProbe {
  eng::World& world;
  eng::RenderSystem& render;

  // Whether the drawing that `show(false)` hides (and `show(true)` brings back) is seen in the
  // square of half side `radius` (world units) around `at`, through `camera`.
  bool Shows(const eng::Camera& camera, eng::Vec2 at, float radius,
             const std::function<void(bool)>& show) {
    const eng::Vec2 centre = camera.WorldToScreenPoint({at.x, at.y, 0}).xy();
    const int half = std::max(1, int(radius * camera.pixelsPerUnit()));
    const std::vector<uint8_t> with = Box(centre, half);
    show(false);
    const std::vector<uint8_t> without = Box(centre, half);
    show(true);
    if (with.empty() || with.size() != without.size()) return false;
    int changed = 0;
    for (size_t i = 0; i < with.size(); i += 3) {
      bool differs = false;
      for (size_t c = 0; c < 3; ++c)
        differs |= std::abs(int(with[i + c]) - int(without[i + c])) > 24;
      changed += differs;
    }
    return changed * 10 > int(with.size() / 3);  // a tenth of the box: rings have holes
  }

 private:
  // RGB of the box around `at` (screen pixels, y up) in a frame drawn now; empty off screen.
  std::vector<uint8_t> Box(eng::Vec2 at, int half) {
    render.Draw(world);
    eng::SurfacePtr shot = render.Capture();
    std::vector<uint8_t> out;
    if (!shot) return out;
    const int cx = int(at.x), cy = shot->h - 1 - int(at.y);
    if (cx - half < 0 || cy - half < 0 || cx + half >= shot->w || cy + half >= shot->h) return out;
    for (int y = cy - half; y <= cy + half; ++y) {
      const auto* row = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch;
      for (int x = cx - half; x <= cx + half; ++x)
        out.insert(out.end(), row + x * 4, row + x * 4 + 3);
    }
    return out;
  }
};
