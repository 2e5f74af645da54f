// Image: a sprite stretched over its RectTransform, or a plain rectangle of `color` without a
// sprite, tinted by `color`. A Filled image shows fillAmount (0..1) of itself, cut along
// fillMethod from fillOrigin (0 = left or bottom, 1 = right or top). Radial methods are
// drawn as Horizontal. `density` below 1 rasterizes the sprite at that share of the screen's
// pixel density (stretched back to size when drawn).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Image : public ComponentT<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool preserveAspect = false;  // fit the sprite inside the rectangle, centred
  // The share of the screen's pixel density the sprite is rasterized at (0.05 to 1): a
  // full-screen backdrop of soft shapes looks the same at half, for a quarter of the pixels.
  float density = 1;

  void DrawGraphic(UiDrawContext& context) override;
};

}  // namespace eng
