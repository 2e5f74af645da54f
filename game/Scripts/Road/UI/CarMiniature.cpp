/*
 * Late update retries the capture each frame until one succeeds, and after that does nothing. A
 * capture gathers the sprites the car draws in their drawing order, finds the rectangle around
 * them all, picks one scale for both axes, and builds a UI child for each sprite, placed from the
 * middle of that rectangle.
 */
#include "Scripts/Road/UI/CarMiniature.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Road::UI {
namespace {

struct Piece {
  eng::SpriteRenderer* renderer;
  int layer;
};

// World sorting becomes list order here, and Capture creates the children in that order. The sort
// is stable, so pieces with equal layer and order keep the order in which the car's hierarchy
// yields them.
std::vector<Piece> DrawnPieces(eng::Transform& car) {
  std::vector<Piece> pieces;
  for (auto* r : car.object().GetComponentsInChildren<eng::SpriteRenderer>())
    if (r->sprite && r->isActiveAndEnabled() && r->color.a > 0)
      pieces.push_back({r, eng::SortingLayers::IndexOf(r->sortingLayerName)});
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.layer != b.layer ? a.layer < b.layer
                              : a.renderer->sortingOrder < b.renderer->sortingOrder;
  });
  return pieces;
}

// The list must not be empty, since its front is read first. Right and top are taken before x and
// y move, because they need the old corner: 0..2 joined with -1..1 gives right 2, x -1, width 3.
eng::Rect Union(const std::vector<Piece>& pieces) {
  eng::Rect all = pieces.front().renderer->bounds();
  for (const Piece& p : pieces) {
    const eng::Rect b = p.renderer->bounds();
    const float right = std::max(all.x + all.width, b.x + b.width);
    const float top = std::max(all.y + all.height, b.y + b.height);
    all.x = std::min(all.x, b.x);
    all.y = std::min(all.y, b.y);
    all.width = right - all.x;
    all.height = top - all.y;
  }
  return all;
}

}  // namespace

void CarMiniature::LateUpdate() {
  if (!captured) captured = Capture();
}

bool CarMiniature::Capture() {
  auto* frame = object().GetComponent<eng::RectTransform>();
  if (!car || !frame) return false;
  const std::vector<Piece> pieces = DrawnPieces(*car.get());
  if (pieces.empty()) return false;
  // Counts down, so removing a child does not shift the indices still to be visited.
  for (int i = transform().childCount() - 1; i >= 0; --i)
    world().DestroyImmediate(&transform().GetChild(i)->object());
  const eng::Rect all = Union(pieces);
  const eng::Rect box = frame->rect();
  if (all.width <= 0 || all.height <= 0) return false;
  // The tighter side decides, which keeps the proportions: a 4 by 2 car in a 200 by 60 box has
  // ratios 50 and 30, so k is 30 and the picture is 120 by 60.
  const float k = std::min(box.width / all.width, box.height / all.height);
  const eng::Vec2 centre{all.x + all.width / 2, all.y + all.height / 2};
  for (const Piece& p : pieces) {
    const eng::Transform& t = p.renderer->transform();
    auto* o = world().CreateObject("Piece", &transform());
    auto* rect = o->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->pivot = p.renderer->sprite->pivot;
    const eng::Vec3 scale = t.lossyScale();
    // The size is the sprite's unscaled one; the world scale goes on the transform below, where a
    // negative factor does the work of flipX or flipY, mirroring about the pivot.
    rect->sizeDelta = p.renderer->sprite->size() * k;
    rect->anchoredPosition = (t.position().xy() - centre) * k;
    o->transform().SetLocalEulerZ(t.eulerZ());
    o->transform().SetLocalScale({scale.x * (p.renderer->flipX ? -1.f : 1.f),
                                  scale.y * (p.renderer->flipY ? -1.f : 1.f), 1});
    auto* image = o->AddComponent<eng::Image>();
    image->sprite = p.renderer->sprite;
    image->color = p.renderer->color;
    image->raycastTarget = false;
  }
  return true;
}

}  // namespace Road::UI
