// Animation: keyed changes of bone rotation, translation and scale over time, measured from
// the setup pose: a rotation key adds degrees, a translation key adds units in the parent
// bone's space, a scale key multiplies. Times are seconds from the animation's start; the
// duration is the last key's time unless the data file sets a longer one. Immutable once
// loaded and shared by every skeleton playing it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/skeleton/BonePose.h"

namespace eng {

// How a key's value moves towards the next key's value.
enum class Curve { Linear, Stepped, EaseIn, EaseOut, EaseInOut };

struct Keyframe {
  float time = 0;
  float x = 0, y = 0;  // a rotation key keeps its degrees in x
  Curve curve = Curve::Linear;
};

struct BoneTimeline {
  int bone = 0;  // index into SkeletonData::bones
  std::vector<Keyframe> rotate, translate, scale;
};

class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> timelines;

  // Poses the keyed bones at `time` (0..duration; wrapping or clamping is the caller's
  // choice). Bones and channels without keys are left as they are.
  void Apply(float time, std::span<const BoneData> bones, std::span<BonePose> pose) const;
};

}  // namespace eng
