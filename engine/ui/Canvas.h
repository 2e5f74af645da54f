// Canvas: a screen-space UI layer, drawn over the world after the cameras, canvases in
// increasing sortingOrder. Its RectTransform covers the whole screen. Layout is in canvas
// units against the reference resolution (1920 x 1080): the screen is canvas size times
// scaleFactor pixels, where the factor blends the width ratio and the height ratio
// logarithmically by matchWidthOrHeight (0 = fit the width, 1 = the height, 0.5 halfway).
// Graphics draw in hierarchy order, later ones over earlier ones; a canvas below a canvas is
// not supported (each draws as its own layer).
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawItem.h"

namespace eng {

class Graphic;

class Canvas : public ComponentT<Canvas>, public ScreenOverlay {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;

  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
  float scaleFactor() const;  // screen pixels per canvas unit
  Vec2 size() const;          // canvas units

  struct Entry {
    Graphic* graphic;
    std::optional<Rect> clip;  // screen pixels, from RectMask2D above the graphic
  };
  // Active, enabled graphics in drawing order, for the current frame only.
  std::vector<Entry> Graphics() const;

  int overlayOrder() const override { return sortingOrder; }
  void DrawOverlay(Painter& painter) override;
};

}  // namespace eng
