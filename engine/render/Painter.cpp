#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawBatch.h"

namespace eng {
namespace {

Uint8 ToByte(float v) {
  return Uint8(std::lround(Clamp01(v) * 255.f));
}

// A quad's edges on whole pixels, each edge rounded on its own, so that quads sharing an edge
// meet without a gap: the software renderer cuts a rectangle's corner and its size to whole
// pixels apart, which left a hairline between the ground's tiles.
SDL_FRect OnPixelEdges(const SDL_FRect& r) {
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  const float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A quad reaching this far past the screen is cut to it before the copy: the software
// renderer copies a scaled quad through a temporary of its whole size, gigabytes for art drawn
// at a thousand times the screen. Quads that merely cross an edge are drawn as ever.
constexpr float kFarPastScreen = 1;

// Cuts `dst` to the screen (w x h) and `src` to the texels that land there, on whole texels,
// with `dst` following them exactly so that the picture does not move. False: nothing shows.
bool CutToScreen(SDL_FRect& dst, SDL_Rect& src, float w, float h) {
  const float x0 = std::max(dst.x, 0.f), x1 = std::min(dst.x + dst.w, w);
  const float y0 = std::max(dst.y, 0.f), y1 = std::min(dst.y + dst.h, h);
  if (x1 <= x0 || y1 <= y0) return false;
  const float kx = float(src.w) / dst.w, ky = float(src.h) / dst.h;
  const int sx0 = src.x + int(std::floor((x0 - dst.x) * kx));
  const int sx1 = src.x + int(std::ceil((x1 - dst.x) * kx));
  const int sy0 = src.y + int(std::floor((y0 - dst.y) * ky));
  const int sy1 = src.y + int(std::ceil((y1 - dst.y) * ky));
  dst = {dst.x + float(sx0 - src.x) / kx, dst.y + float(sy0 - src.y) / ky, float(sx1 - sx0) / kx,
         float(sy1 - sy0) / ky};
  src = {sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
  return true;
}

// Textures carry their mark themselves, so that it goes with them when they are destroyed.
char opaqueMark;

bool IsOpaque(SDL_Texture* texture) {
  return SDL_GetTextureUserData(texture) == &opaqueMark;
}

// Within two pixels of the texture's own size a quad is copied unscaled, which is both sharper
// and several times cheaper on the software renderer (a turned one skips a scaled temporary
// before the turn). Art is rasterized up to the next whole pixel in height and its width
// follows its aspect, so a full-screen backdrop comes out a pixel or two larger than drawn;
// scaled, the software renderer would copy it through a surface of its whole size every frame
// where it reaches past the screen's edge. Only a texture at least as large as the quad: a
// smaller one, copied as it stands, would leave a hairline where it meets its neighbour.
bool NearTextureSize(const SDL_FRect& dst, const SDL_Rect& src) {
  return dst.w - 0.01f <= src.w && src.w - dst.w <= 2 && dst.h - 0.01f <= src.h &&
         src.h - dst.h <= 2;
}

// The software renderer also copies a scaled quad through a temporary when it reaches past the
// screen at all, then copies that: two thirds of the cost of a half-density backdrop. A quad
// that spans the screen and overhangs it by no more than its texels' rounding is pulled in to
// the edges, which moves no pixel by more than two.
SDL_FRect PulledInToScreen(const SDL_FRect& r, float w, float h) {
  constexpr float kSlack = 2;
  auto pull = [](float& at, float& size, float screen) {
    const float end = at + size;
    if (at <= 0 && end >= screen && -at <= kSlack && end - screen <= kSlack) {
      at = 0;
      size = screen;
    }
  };
  SDL_FRect out = r;
  pull(out.x, out.w, w);
  pull(out.y, out.h, h);
  return out;
}

}  // namespace

void MarkOpaque(SDL_Texture* texture) {
  SDL_SetTextureUserData(texture, &opaqueMark);
}

Painter::Painter(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
  if (!renderer_) return;
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  const Uint32 pixel = 0xffffffff;
  if (white_) {
    SDL_UpdateTexture(white_, nullptr, &pixel, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
}

Painter::~Painter() {
  if (white_) SDL_DestroyTexture(white_);
}

void Painter::Clear(Color c) {
  queue_.clear();
  clips_.clear();
  clip_ = -1;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(renderer_);
}

void Painter::Draw(SDL_Texture* texture, const Quad& q) {
  if (!renderer_ || q.size.x <= 0 || q.size.y <= 0 || q.color.a <= 0) return;
  const SDL_Color color{ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
  if (!texture && q.angle == 0) {
    // A plain colour (a popup's dimmer, a panel) is a filled rectangle: stretching the white
    // pixel over it makes the software renderer copy it through a surface of the quad's size,
    // as large as the screen for a dimmer that reaches past its edges.
    SDL_FRect rect{q.center.x - q.size.x / 2, ToSdlY(q.center.y) - q.size.y / 2, q.size.x,
                   q.size.y};
    if (software_) rect = OnPixelEdges(rect);
    queue_.push_back({nullptr, {}, rect, 0, 0, color, false, clip_});
    return;
  }
  SDL_Texture* tex = texture ? texture : white_;
  int tw = 1, th = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  // uv has its origin at the bottom; texture rows start at the top.
  SDL_Rect src{int(std::lround(q.uv.x * tw)), int(std::lround((1 - q.uv.y - q.uv.height) * th)),
               std::max(1, int(std::lround(q.uv.width * tw))),
               std::max(1, int(std::lround(q.uv.height * th)))};
  SDL_FRect dst{q.center.x - q.size.x / 2, ToSdlY(q.center.y) - q.size.y / 2, q.size.x, q.size.y};
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  const bool turned = q.angle != 0 || flip != 0;
  if (NearTextureSize(dst, src)) {
    dst = {q.center.x - src.w / 2.f, ToSdlY(q.center.y) - src.h / 2.f, float(src.w), float(src.h)};
    if (!turned) dst = {std::round(dst.x), std::round(dst.y), dst.w, dst.h};
  } else if (software_ && !turned) {
    const float far = kFarPastScreen;
    if ((dst.w > far * float(width_) || dst.h > far * float(height_)) &&
        !CutToScreen(dst, src, float(width_), float(height_)))
      return;
    dst = PulledInToScreen(OnPixelEdges(dst), float(width_), float(height_));
  }
  if (!turned) {
    queue_.push_back({tex, src, dst, 0, 0, color, false, clip_});
  } else if (!software_ ||
             dst.w * dst.h <= kFarPastScreen * kFarPastScreen * float(width_) * float(height_)) {
    // A turned quad far larger than the screen is not cut but left out: it is no picture a
    // player could make out, and its temporary would not fit in memory.
    queue_.push_back({tex, src, dst, -q.angle, flip, color, true, clip_});
  }
}

void Painter::SetClip(std::optional<Rect> rect) {
  if (!rect) {
    clip_ = -1;
    return;
  }
  int x0 = int(std::floor(rect->x)), x1 = int(std::ceil(rect->x + rect->width));
  int top = int(std::floor(ToSdlY(rect->y + rect->height)));
  int bottom = int(std::ceil(ToSdlY(rect->y)));
  // SDL reads an empty clip rect as "no clip"; a one-pixel rect off screen clips everything.
  SDL_Rect clip =
      x1 > x0 && bottom > top ? SDL_Rect{x0, top, x1 - x0, bottom - top} : SDL_Rect{-10, -10, 1, 1};
  if (clip_ >= 0 && SDL_RectEquals(&clips_[size_t(clip_)], &clip)) return;
  clips_.push_back(clip);
  clip_ = int(clips_.size()) - 1;
}

namespace {

// The pixels a queued draw may touch: its turned rectangle's bounds, a pixel wider on every
// side for rounding, within its clip.
DrawBox BoxOf(const SDL_FRect& dst, double angle, const SDL_Rect* clip, const void* key) {
  const double a = angle * double(kDegToRad);
  const float hw = float(std::abs(dst.w / 2 * std::cos(a)) + std::abs(dst.h / 2 * std::sin(a)));
  const float hh = float(std::abs(dst.w / 2 * std::sin(a)) + std::abs(dst.h / 2 * std::cos(a)));
  const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
  DrawBox box{cx - hw - 1, cy - hh - 1, cx + hw + 1, cy + hh + 1, key};
  if (clip) {
    box.x0 = std::max(box.x0, float(clip->x));
    box.y0 = std::max(box.y0, float(clip->y));
    box.x1 = std::min(box.x1, float(clip->x + clip->w));
    box.y1 = std::min(box.y1, float(clip->y + clip->h));
  }
  return box;
}

}  // namespace

void Painter::Flush() {
  std::vector<DrawBox> boxes;
  boxes.reserve(queue_.size());
  for (const Queued& q : queue_)
    boxes.push_back(
        BoxOf(q.dst, q.angle, q.clip >= 0 ? &clips_[size_t(q.clip)] : nullptr, q.texture));
  const std::vector<int> order = BatchOrder(boxes);
  std::vector<int> asQueued(order.size());
  for (size_t k = 0; k < asQueued.size(); ++k) asQueued[k] = int(k);
  lastFlush_ = {int(order.size()), KeyChanges(boxes, asQueued), KeyChanges(boxes, order)};
  int clip = -1;
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (int k : order) {
    const Queued& q = queue_[size_t(k)];
    if (q.clip != clip) {
      clip = q.clip;
      SDL_RenderSetClipRect(renderer_, clip >= 0 ? &clips_[size_t(clip)] : nullptr);
    }
    Issue(q);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  queue_.clear();
  // The clip set last holds on for the draws after the flush.
  if (clip_ >= 0) {
    const SDL_Rect current = clips_[size_t(clip_)];
    clips_.assign(1, current);
    clip_ = 0;
  } else {
    clips_.clear();
  }
}

void Painter::Issue(const Queued& q) {
  const SDL_Color& c = q.color;
  if (!q.texture) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &q.dst);
    return;
  }
  SDL_SetTextureColorMod(q.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(q.texture, c.a);
  if (IsOpaque(q.texture))
    SDL_SetTextureBlendMode(q.texture, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (q.turned)
    SDL_RenderCopyExF(renderer_, q.texture, &q.src, &q.dst, q.angle, nullptr,
                      SDL_RendererFlip(q.flip));
  else
    SDL_RenderCopyF(renderer_, q.texture, &q.src, &q.dst);
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
