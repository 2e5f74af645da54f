// BonePose: a bone's place in its parent bone's space (the skeleton object's space for a
// root bone): position in world units, rotation in degrees counter-clockwise, scale.
// BoneData: a bone as authored, with its setup pose.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace eng {

struct BonePose {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  bool operator==(const BonePose&) const = default;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for a root bone
  BonePose setup;
};

}  // namespace eng
