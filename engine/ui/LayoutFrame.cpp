#include "engine/ui/LayoutFrame.h"

#include "engine/core/Object.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

bool Draws(const Object& o) {
  for (const Graphic* g : o.GetComponents<Graphic>())
    if (g->enabled()) return true;
  return o.transform().childCount() == 0;
}

// Depth first below `o`, each part cut by the masks between it and the panel.
void Collect(const Object& o, const Rect* clip, std::vector<LayoutFrame::Part>& out) {
  for (const Transform* child : o.transform().children()) {
    const Object& c = child->object();
    const auto* rect = c.GetComponent<RectTransform>();
    if (!c.activeInHierarchy() || !rect) continue;
    Rect shown = clip ? Intersect(rect->screenRect(), *clip) : rect->screenRect();
    if (Draws(c)) out.push_back({c.name(), shown});
    if (const auto* mask = c.GetComponent<RectMask2D>()) {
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
  return {r.x + r.width * inside.x, r.y + r.height * inside.y, r.width * inside.width,
          r.height * inside.height};
}

std::vector<LayoutFrame::Part> LayoutFrame::Parts() const {
  std::vector<Part> parts;
  Collect(object(), nullptr, parts);
  return parts;
}

}  // namespace eng
