/*
 * Keeps two parallel arrays: Reset fills the local bone values and UpdateWorld derives the
 * matrices from them, so it has to run again after any edit through bones().
 */
#include "engine/skeleton/SkeletonPose.h"

#include "engine/skeleton/SkeletonData.h"

namespace eng {

Affine ToAffine(const BonePose& pose) {
  return Affine::Trs(pose.position, pose.rotation, {pose.scale.x, pose.scale.y, 1});
}

void SkeletonPose::Reset(const SkeletonData* data) {
  local_.clear();
  if (!data) {
    toSkeleton_.clear();
    return;
  }
  for (const BoneData& bone : data->bones) local_.push_back(bone.setup);
  // This only matches the sizes; the matrices follow the setup pose once UpdateWorld runs.
  toSkeleton_.resize(local_.size());
}

void SkeletonPose::UpdateWorld(const SkeletonData& data) {
  // The loader puts parents before children, so one pass in bone order suffices.
  for (size_t i = 0; i < local_.size() && i < data.bones.size(); ++i) {
    int parent = data.bones[i].parent;
    Affine local = ToAffine(local_[i]);
    toSkeleton_[i] = parent < 0 ? local : toSkeleton_[parent] * local;
  }
}

}  // namespace eng
