/*
 * Turns keyed timelines into bone poses: Apply() samples each channel that has keys at the given
 * time and combines the result with the bone's setup value, not with what the pose held before.
 * When two animations key the same channel of a bone, the one applied last therefore wins.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

namespace eng {
namespace {

float Shape(Curve curve, float t) {
  switch (curve) {
    case Curve::Linear:
      return t;
    case Curve::Stepped:
      return 0;
    case Curve::EaseIn:
      return t * t;
    case Curve::EaseOut:
      return t * (2 - t);
    case Curve::EaseInOut:
      // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

// Keys are sorted by time (the loader guarantees it); before the first key the first value
// holds, after the last the last.
Vec2 Sample(const std::vector<Keyframe>& keys, float time) {
  // Finds the first key strictly later than `time`, so a key takes effect exactly at its own time.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // Needs at least one key; Apply() tests for that.
  if (next == keys.begin()) return {next->x, next->y};
  const Keyframe& from = *(next - 1);
  if (next == keys.end()) return {from.x, from.y};
  float span = next->time - from.time;
  float t = Shape(from.curve, span > 0 ? (time - from.time) / span : 1);
  return {Lerp(from.x, next->x, t), Lerp(from.y, next->y, t)};
}

}  // namespace

void Animation::Apply(float time, std::span<const BoneData> bones, std::span<BonePose> pose) const {
  for (const BoneTimeline& line : timelines) {
    if (line.bone < 0 || line.bone >= int(pose.size()) || line.bone >= int(bones.size())) continue;
    const BonePose& base = bones[line.bone].setup;
    BonePose& bone = pose[line.bone];
    if (!line.rotate.empty()) bone.rotation = base.rotation + Sample(line.rotate, time).x;
    if (!line.translate.empty()) bone.position = base.position + Sample(line.translate, time);
    if (!line.scale.empty()) {
      Vec2 s = Sample(line.scale, time);
      bone.scale = {base.scale.x * s.x, base.scale.y * s.y};
    }
  }
}

}  // namespace eng
