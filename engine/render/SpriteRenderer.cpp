#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/SortingLayers.h"

namespace eng {
namespace {

Rect LocalRect(const Sprite& s) {
  Vec2 size = s.size();
  return {-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y};
}

}  // namespace

Rect SpriteRenderer::bounds() const {
  if (!sprite) return {};
  Rect r = LocalRect(*sprite);
  Affine m = transform().localToWorld();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                 Vec2{r.x + r.width, r.y + r.height}}) {
    Vec3 p = m.Apply(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::SubmitDrawItems(DrawList& list) {
  if (!sprite) return;
  DrawItem item;
  item.sprite = sprite.get();
  item.toWorld = transform().localToWorld();
  item.local = LocalRect(*sprite);
  item.color = color;
  item.flipX = flipX;
  item.flipY = flipY;
  item.objectLayer = object().layer();
  item.maskInteraction = maskInteraction;
  list.Add(item, SortingLayers::IndexOf(sortingLayerName), sortingOrder, item.toWorld.tz);
}

}  // namespace eng
