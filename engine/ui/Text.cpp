#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return Uint8(std::lround(Clamp01(v) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Wrapped lines are set left, centred or right as the text's alignment across (0, 1, 2).
SurfacePtr RenderLine(TTF_Font* font, const std::string& text, Color color, int wrapWidth,
                      int lineAlign) {
  if (wrapWidth > 0) {
    TTF_SetFontWrappedAlign(font, lineAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : lineAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
    return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color), wrapWidth));
  }
  return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), ToSdl(color)));
}

// The outline is the same text rendered with an outlined font behind the fill, which sits
// `outline` pixels in from the outlined glyphs' corner; wrapped, the outline's lines are set
// in a width 2 `outline` wider, so that centred or right-set lines stay under the fill's.
SurfacePtr RenderOutlined(const std::string& text, int pixelSize, int outline, Color fill,
                          Color edge, int wrapWidth, int lineAlign) {
  TTF_Font* font = FontLibrary::Get(pixelSize);
  if (!font) return nullptr;
  SurfacePtr inner = RenderLine(font, text, fill, wrapWidth, lineAlign);
  if (!inner || outline <= 0) return inner;
  TTF_Font* outlined = FontLibrary::Get(pixelSize, outline);
  SurfacePtr back = outlined ? RenderLine(outlined, text, edge,
                                          wrapWidth > 0 ? wrapWidth + 2 * outline : 0, lineAlign)
                             : nullptr;
  if (!back) return inner;
  SDL_SetSurfaceBlendMode(inner.get(), SDL_BLENDMODE_BLEND);
  SDL_Rect at{outline, outline, inner->w, inner->h};
  SDL_BlitSurface(inner.get(), nullptr, back.get(), &at);
  return back;
}

Vec2 AlignmentFraction(TextAnchor a) {
  int i = int(a);
  return {(i % 3) / 2.f, 1 - (i / 3) / 2.f};
}

}  // namespace

Text::Text(const Text& other)
    : ComponentT<Text, Graphic>(other),
      text(other.text),
      fontSize(other.fontSize),
      alignment(other.alignment),
      outlineColor(other.outlineColor),
      outlineWidth(other.outlineWidth),
      wrap(other.wrap) {}

Text::~Text() {
  Release();
}

void Text::Release() {
  // A texture dies with its renderer; only a live one may still be asked to free it.
  if (texture_ && RenderSystem::Alive(rendererSerial_)) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  baked_ = {};
}

Text::Baked Text::Wanted(float scaleFactor) const {
  Baked b;
  b.text = text;
  b.pixelSize = std::max(1, int(std::lround(fontSize * scaleFactor)));
  b.outline = int(std::lround(outlineWidth * scaleFactor));
  b.color = color;
  b.outlineColor = outlineColor;
  if (wrap)
    if (RectTransform* rt = rectTransform()) b.wrapWidth = int(rt->rect().width * scaleFactor);
  b.lineAlign = int(alignment) % 3;
  return b;
}

bool Text::Bake(const Baked& wanted, UiDrawContext& context) {
  if (texture_ && wanted == baked_ && rendererSerial_ == context.rendererSerial) return true;
  Release();
  if (wanted.text.empty()) return false;
  SurfacePtr surface = RenderOutlined(wanted.text, wanted.pixelSize, wanted.outline, wanted.color,
                                      wanted.outlineColor, wanted.wrapWidth, wanted.lineAlign);
  if (!surface) return false;
  texture_ = SDL_CreateTextureFromSurface(context.painter.renderer(), surface.get());
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  baked_ = wanted;
  rendererSerial_ = context.rendererSerial;
  pixelWidth_ = surface->w;
  pixelHeight_ = surface->h;
  bakedScale_ = context.scaleFactor;
  return true;
}

Rect Text::drawnRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  const Rect box = rt->rect();
  if (!texture_) return box;
  const Vec2 size = Vec2{float(pixelWidth_), float(pixelHeight_)} / bakedScale_;
  const Vec2 f = AlignmentFraction(alignment);
  return {box.x + (box.width - size.x) * f.x, box.y + (box.height - size.y) * f.y, size.x, size.y};
}

Vec2 Text::preferredSize() {
  if (!texture_) return {};
  return Vec2{float(pixelWidth_), float(pixelHeight_)} / bakedScale_;
}

void Text::DrawGraphic(UiDrawContext& context) {
  RectTransform* rt = rectTransform();
  if (!rt || !Bake(Wanted(context.scaleFactor), context)) return;
  Quad quad = QuadOf(*rt, drawnRect(), context.scaleFactor);
  // The colours are baked into the pixels; only the alpha is left to modulate.
  quad.color = {1, 1, 1, color.a};
  context.painter.Draw(texture_, quad);
}

}  // namespace eng
