/*
 * Draws an image as a single quad. The local rectangle is fitted to the art, cut together with its
 * uv for a fill, then turned into a screen quad, which is dropped when off screen before a texture
 * is requested.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Empty art or an empty rectangle leaves `r` unchanged, which also avoids dividing by zero. Art of
// 50x50 in a 200x100 rectangle scales by 2 to 100x100 and starts 50 further right.
Rect FitAspect(Rect r, Vec2 art) {
  if (art.x <= 0 || art.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float scale = std::min(r.width / art.x, r.height / art.y);
  Vec2 size = art * scale;
  return {r.x + (r.width - size.x) / 2, r.y + (r.height - size.y) / 2, size.x, size.y};
}

// Whatever its turn, a quad reaches no further from its centre than half its diagonal.
bool OffScreen(const Quad& q, const Painter& painter) {
  const float reach = std::sqrt(q.size.x * q.size.x + q.size.y * q.size.y) / 2;
  return q.center.x + reach < 0 || q.center.y + reach < 0 ||
         q.center.x - reach > float(painter.width()) ||
         q.center.y - reach > float(painter.height());
}

}  // namespace

void Image::DrawGraphic(UiDrawContext& context) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect local = rt->rect();
  if (sprite && preserveAspect) local = FitAspect(local, sprite->artSize);
  Rect uv{0, 0, 1, 1};
  if (type == Type::Filled) {
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    bool vertical = fillMethod == FillMethod::Vertical;
    float& pos = vertical ? local.y : local.x;
    float& len = vertical ? local.height : local.width;
    float& uvPos = vertical ? uv.y : uv.x;
    float& uvLen = vertical ? uv.height : uv.width;
    if (fillOrigin == 1) {
      // Must come before len is cut: with width 200 and f 0.25 the start moves by 150 and the last
      // 50 remain, uv 0.75 to 1.
      pos += len * (1 - f);
      uvPos = 1 - f;
    }
    len *= f;
    uvLen = f;
  }
  Quad quad = QuadOf(*rt, local, context.scaleFactor);
  quad.color = color;
  if (OffScreen(quad, context.painter)) return;  // no pixels are made for what cannot show
  SDL_Texture* texture = nullptr;
  if (sprite) {
    quad.uv = uv;
    // Dividing by uv.height recovers the uncut height, so a vertical fill asks for the same raster
    // size at every amount.
    texture =
        context.textures.Get(*sprite, quad.size.y / uv.height * std::clamp(density, 0.05f, 1.f));
    if (!texture) return;
  }
  context.painter.Draw(texture, quad);
}

}  // namespace eng
