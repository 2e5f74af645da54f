/*
 * Turns a sprite and its object's transform into one draw item, and gives the same rectangle's
 * bounds in the world.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/SortingLayers.h"

namespace eng {
namespace {

Rect LocalRect(const Sprite& s) {
  Vec2 size = s.size();
  // Places the pivot at the local origin: a 2 by 4 sprite with pivot (0.5, 0) gives {-1, 0, 2, 4}.
  return {-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y};
}

}  // namespace

Rect SpriteRenderer::bounds() const {
  if (!sprite) return {};
  return transform().localToWorld().ApplyToRect(LocalRect(*sprite));
}

void SpriteRenderer::SubmitDrawItems(DrawList& list) {
  if (!sprite) return;
  DrawItem item;
  // A bare pointer that shares no ownership: the sprite must outlive the item's use.
  item.sprite = sprite.get();
  item.density = density;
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
