// Painter: draws textured quads onto an SDL_Renderer in the engine's screen convention
// (pixels, origin bottom left, y up, angles in degrees counter-clockwise). SDL itself counts
// y downwards and angles clockwise; this is the one place that turns one into the other.
// The painter does not own the renderer; it owns a 1x1 white texture for plain colours.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/core/Math.h"

namespace eng {

struct Quad {
  Vec2 center;  // screen pixels
  Vec2 size;    // screen pixels, before rotation
  float angle = 0;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  // Part of the texture to show, as fractions of its size (0..1, origin bottom left).
  Rect uv{0, 0, 1, 1};
};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, int width, int height);
  ~Painter();
  Painter(const Painter&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  void Clear(Color color);
  // nullptr draws the quad in plain colour.
  void Draw(SDL_Texture* texture, const Quad& quad);
  // Drawing is limited to `rect` (screen pixels, y up) until the clip is reset with none.
  void SetClip(std::optional<Rect> rect);
  // Screen y up -> SDL rows down, for code that talks to SDL directly.
  float ToSdlY(float y) const { return float(height_) - y; }

 private:
  SDL_Renderer* renderer_;
  int width_, height_;
  SDL_Texture* white_ = nullptr;
  bool software_ = false;  // the software renderer: quads are put on whole pixels
};

// Intersection of two rects; an empty rect (width or height 0) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace eng
