/*
 * Finds bones and animations by exact name, searching from the front, so the first match is the
 * one returned.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng {

int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return int(i);
  return -1;
}

std::shared_ptr<const Animation> SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& animation : animations)
    if (animation->name == name) return animation;
  return nullptr;
}

}  // namespace eng
