/*
 * Computes UI rectangles on demand by walking up the hierarchy. rect and localToCanvas recurse
 * through parentRect until a canvas or the topmost RectTransform; nothing is cached, so changed
 * anchors or offsets show in the next call. The screen queries apply the canvas's scale factor on
 * top.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

Affine Translation(Vec2 t) {
  Affine m;
  m.tx = t.x;
  m.ty = t.y;
  return m;
}

}  // namespace

Rect TransformRect(const Affine& m, const Rect& r) {
  return m.ApplyToRect(r);
}

RectTransform* RectTransform::parentRect() const {
  if (object().GetComponent<Canvas>()) return nullptr;
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    // Tested before the Canvas, so that a canvas's own RectTransform can serve as the parent.
    if (auto* r = t->object().GetComponent<RectTransform>()) return r;
    if (t->object().GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->object().GetComponent<Canvas>()) return c;
  return nullptr;
}

Rect RectTransform::rect() const {
  Vec2 size = sizeDelta;
  if (auto* c = object().GetComponent<Canvas>()) {
    size = c->size();
  } else if (RectTransform* parent = parentRect()) {
    Rect p = parent->rect();
    // With a parent 800 wide, anchors 0 to 1 and sizeDelta -20, the width is 780; pivot 0.5 then
    // puts x at -390.
    size = Mul(anchorMax - anchorMin, {p.width, p.height}) + sizeDelta;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine RectTransform::localToCanvas() const {
  // Brings the canvas's bottom left to (0, 0), since its rect starts at -pivot * size.
  if (auto* c = object().GetComponent<Canvas>()) return Translation(Mul(pivot, c->size()));
  RectTransform* parent = parentRect();
  if (!parent)
    return Affine::Trs(anchoredPosition, transform().localEulerZ(), transform().localScale());
  Rect p = parent->rect();
  Vec2 pMin{p.x, p.y}, pSize{p.width, p.height};
  Vec2 aMin = pMin + Mul(anchorMin, pSize), aMax = pMin + Mul(anchorMax, pSize);
  // In a parent from -400 to 400, anchors 0.25 and 0.75 lie at -200 and 200, so pivot 0.5 refers
  // to 0.
  Vec2 reference = aMin + Mul(aMax - aMin, pivot);
  Affine local = Affine::Trs(reference + anchoredPosition, transform().localEulerZ(),
                             transform().localScale());
  return parent->localToCanvas() * local;
}

Rect RectTransform::canvasRect() const {
  return TransformRect(localToCanvas(), rect());
}

Rect RectTransform::screenRect() const {
  Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1;
  Rect r = canvasRect();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
  Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1;
  return localToCanvas().Inverse().Apply(screen / s).xy();
}

// Tested in the rectangle's own space, so a rotated rectangle is hit by its true shape, not its
// bounds. Points on the edges count as inside.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Vec2 p = ScreenToLocalPoint(screen);
  Rect r = rect();
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

}  // namespace eng
