/*
 * Turns the pose of the SkeletonAnimation on the same object into one DrawItem per drawable slot.
 * It reads the pose's matrices as they stand, so UpdateWorld must have run after the last bone
 * change.
 */
#include "engine/skeleton/SkeletonMeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/SortingLayers.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace eng {
namespace {

Rect LocalRect(const Sprite& s) {
  Vec2 size = s.size();
  // The pivot is a fraction of the size and lands on the local origin: pivot (0.5, 0.5) with size
  // 2 by 4 starts the rect at (-1, -2).
  return {-s.pivot.x * size.x, -s.pivot.y * size.y, size.x, size.y};
}

Color Tint(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void SkeletonMeshRenderer::SubmitDrawItems(DrawList& list) {
  auto* skeleton = object().GetComponent<SkeletonAnimation>();
  if (!skeleton || !skeleton->skeletonData()) return;
  const SkeletonData& data = *skeleton->skeletonData();
  const SkeletonPose& pose = skeleton->pose();
  Affine toWorld = transform().localToWorld();
  int layer = SortingLayers::IndexOf(sortingLayerName);
  for (const SlotData& slot : data.slots) {
    // The pose can hold fewer bones than the data, none after Reset(nullptr), so the index is
    // checked against the pose.
    if (!slot.sprite || slot.bone >= int(pose.bones().size())) continue;
    DrawItem item;
    item.sprite = slot.sprite.get();
    // Applied right to left: placement within the bone, bone to skeleton, skeleton to world.
    item.toWorld = toWorld * pose.boneToSkeleton(slot.bone) * ToAffine(slot.placement);
    item.local = LocalRect(*slot.sprite);
    item.color = Tint(color, slot.color);
    item.objectLayer = object().layer();
    list.Add(item, layer, sortingOrder, toWorld.tz);
  }
}

}  // namespace eng
