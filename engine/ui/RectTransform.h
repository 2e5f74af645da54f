// RectTransform: a UI object's rectangle, laid out in its parent's rectangle. Anchors are
// fractions of the parent's rectangle (origin bottom left); the pivot is a fraction of this
// rectangle; anchoredPosition places the pivot relative to the anchors' reference point;
// sizeDelta is the size beyond the anchors' span. Units are canvas units (see Canvas).
// The object's Transform adds rotation (localEulerZ) and scale about the pivot; its position
// is not used. The rectangle of an object carrying a Canvas is the whole canvas.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {

class Canvas;

class RectTransform : public ComponentT<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // This rectangle in its own space (origin at the pivot), canvas units.
  Rect rect() const;
  // From its own space to the canvas's space (origin bottom left of the canvas).
  Affine localToCanvas() const;
  // Axis-aligned bounds in canvas units and in screen pixels.
  Rect canvasRect() const;
  Rect screenRect() const;
  bool ContainsScreenPoint(Vec2 screen) const;
  Vec2 ScreenToLocalPoint(Vec2 screen) const;

  // The canvas this rectangle is laid out on (the nearest above it); none outside canvases.
  Canvas* canvas() const;
  // The nearest RectTransform above this one; none at a canvas or outside canvases.
  RectTransform* parentRect() const;

  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors stretched over the whole parent with no margins.
  void Stretch();
};

// The bounds of `local` mapped through `m`.
Rect TransformRect(const Affine& m, const Rect& local);

}  // namespace eng
