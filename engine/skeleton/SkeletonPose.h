// SkeletonPose: the current pose of one skeleton: each bone's local values (indexed as
// SkeletonData::bones) and, after UpdateWorld, each bone's map into the skeleton object's
// space.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/skeleton/BonePose.h"

namespace eng {

class SkeletonData;

class SkeletonPose {
 public:
  // Back to the setup pose of `data`; none leaves no bones.
  void Reset(const SkeletonData* data);
  std::span<BonePose> bones() { return local_; }
  std::span<const BonePose> bones() const { return local_; }
  void UpdateWorld(const SkeletonData& data);
  const Affine& boneToSkeleton(int bone) const { return toSkeleton_[bone]; }

 private:
  std::vector<BonePose> local_;
  std::vector<Affine> toSkeleton_;
};

Affine ToAffine(const BonePose& pose);

}  // namespace eng
