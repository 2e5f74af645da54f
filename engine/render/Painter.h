// Painter: draws textured quads onto an SDL_Renderer in the engine's screen convention
// (pixels, origin bottom left, y up, angles in degrees counter-clockwise). SDL itself counts
// y downwards and angles clockwise; this is the one place that turns one into the other.
// The painter does not own the renderer; it owns a 1x1 white texture for plain colours.
// Draws are queued until Flush (or Clear, which drops them): the queue reaches the renderer
// with draws that do not overlap grouped by texture (DrawBatch), the picture unchanged.
// Textures drawn must live until the flush. A texture marked opaque is copied without
// blending wherever it is drawn at full alpha.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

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

// Every pixel of `texture` is opaque: drawn at full alpha it needs no blending, which the
// software renderer does pixel by pixel and a GPU pays for in fill rate.
void MarkOpaque(SDL_Texture* texture);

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

  // The whole target, whatever the clip; the draws queued so far would not show: dropped.
  void Clear(Color color);
  // nullptr draws the quad in plain colour.
  void Draw(SDL_Texture* texture, const Quad& quad);
  // Drawing is limited to `rect` (screen pixels, y up) until the clip is reset with none.
  void SetClip(std::optional<Rect> rect);
  // Hands the queued draws to the renderer; before the frame is presented or read.
  void Flush();
  // The last flush: its draws, and its changes of state (a texture or plain colour to
  // another) in the order the draws came and in the order they were drawn.
  struct FlushStats {
    int draws = 0, changesAsQueued = 0, changesDrawn = 0;
  };
  const FlushStats& lastFlush() const { return lastFlush_; }
  // Screen y up -> SDL rows down, for code that talks to SDL directly.
  float ToSdlY(float y) const { return float(height_) - y; }

 private:
  struct Queued {
    SDL_Texture* texture;  // nullptr: a filled rectangle
    SDL_Rect src;
    SDL_FRect dst;
    double angle;  // SDL's: degrees clockwise; 0 and no flip for a plain copy
    int flip;
    SDL_Color color;
    bool turned;  // through SDL_RenderCopyExF
    int clip;     // into clips_, -1 for none
  };
  void Issue(const Queued& q);

  SDL_Renderer* renderer_;
  std::vector<Queued> queue_;
  std::vector<SDL_Rect> clips_;  // this flush's clips, in the order they were set
  int clip_ = -1;                // the clip queued draws get
  FlushStats lastFlush_;
  int width_, height_;
  SDL_Texture* white_ = nullptr;
  bool software_ = false;  // the software renderer: quads are put on whole pixels
};

// Intersection of two rects; an empty rect (width or height 0) when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace eng
