/*
 * Lists what shows on a panel, in screen pixels. Parts walks the objects below the panel, widens
 * each rectangle by its drawn text, cuts it by the masks above it and records it if the object
 * draws or is a leaf. The panel's own rectangle and its inner edge are computed apart from that
 * walk.
 */
#include "engine/ui/LayoutFrame.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

bool Draws(const Object& o) {
  for (const Graphic* g : o.GetComponents<Graphic>())
    if (g->enabled()) return true;
  return o.transform().childCount() == 0;
}

// The union of both. An empty `b` leaves `a` as it is, which is how an object without text keeps
// its own rectangle.
Rect Bounds(const Rect& a, const Rect& b) {
  if (b.width <= 0 || b.height <= 0) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0,
          std::max(a.y + a.height, b.y + b.height) - y0};
}

// A text too long for its rectangle shows past it.
Rect DrawnText(const Object& o, const RectTransform& rect) {
  const auto* text = o.GetComponent<Text>();
  if (!text || !text->enabled()) return {};
  const Canvas* canvas = rect.canvas();
  const float s = canvas ? canvas->scaleFactor() : 1;
  const Rect r = TransformRect(rect.localToCanvas(), text->drawnRect());
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// Depth first below `o`, each part cut by the masks between it and the panel.
void Collect(const Object& o, const Rect* clip, std::vector<LayoutFrame::Part>& out) {
  for (const Transform* child : o.transform().children()) {
    const Object& c = child->object();
    const auto* rect = c.GetComponent<RectTransform>();
    // Leaves out everything below the child as well, not just the child.
    if (!c.activeInHierarchy() || !rect) continue;
    const Rect where = Bounds(rect->screenRect(), DrawnText(c, *rect));
    const Rect shown = clip ? Intersect(where, *clip) : where;
    if (Draws(c)) out.push_back({c.name(), shown});
    if (const auto* mask = c.GetComponent<RectMask2D>()) {
      // A mask cuts only what lies below it, so the masked object's own part, recorded above, is
      // not cut by it. Nested masks narrow the clip further.
      const Rect cut = clip ? Intersect(mask->screenRect(), *clip) : mask->screenRect();
      Collect(c, &cut, out);
    } else {
      Collect(c, clip, out);
    }
  }
}

}  // namespace

Rect LayoutFrame::screenRect() const {
  const auto* rect = object().GetComponent<RectTransform>();
  return rect ? rect->screenRect() : Rect{};
}

Rect LayoutFrame::insideScreenRect() const {
  const Rect r = screenRect();
  // A screen rectangle of (100, 50, 400, 200) with inside (0.1, 0.1, 0.8, 0.8) gives (140, 70,
  // 320, 160).
  return {r.x + r.width * inside.x, r.y + r.height * inside.y, r.width * inside.width,
          r.height * inside.height};
}

std::vector<LayoutFrame::Part> LayoutFrame::Parts() const {
  std::vector<Part> parts;
  Collect(object(), nullptr, parts);
  return parts;
}

}  // namespace eng
