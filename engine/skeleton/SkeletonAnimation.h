// SkeletonAnimation: an animated skeleton on an object. Its SkeletonData is shared and
// immutable; the pose and the tracks are its own (a template copy starts with a copy of
// them). Every frame, in the per-frame phase, the tracks advance by the scaled frame time
// times `timeScale` (each entry then by its own TrackEntry::timeScale) and the pose is
// recomputed; SkeletonMeshRenderer on the same object draws it. Queueing rules: see
// AnimationState.h. Entries are reached through TrackEntryRef, which reads as none once the
// entry is gone.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/TrackEntry.h"

namespace eng {

class SkeletonAnimation : public ComponentT<SkeletonAnimation> {
 public:
  // Played on track 0 on creation when set (the template's choice of a starting animation).
  std::string startingAnimation;
  bool startingLoop = true;
  float timeScale = 1;  // for every track; 0 freezes the skeleton

  // Resets the pose to the data's setup pose and clears every track.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

  // Replaces the track's current entry and drops its queue. None (nothing changes) for an
  // unknown name or no animation, logged, or a track outside 0..AnimationState::kMaxTracks-1.
  TrackEntryRef SetAnimation(int track, std::string_view name, bool loop);
  TrackEntryRef SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
  // Queues after the track's last entry; see AnimationState.h for when it starts.
  TrackEntryRef AddAnimation(int track, std::string_view name, bool loop, float delay);
  TrackEntryRef AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop,
                             float delay);
  TrackEntryRef GetCurrent(int track);
  void ClearTrack(int track);
  void ClearTracks();

  // Moves the animation on by `seconds` of game time (what each frame does) and poses it.
  void Advance(float seconds);
  const SkeletonPose& pose() const { return pose_; }
  // The bone's current local values; none for an unknown name.
  const BonePose* FindBonePose(std::string_view name) const;

  AnimationState& state() { return state_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<const Animation> Named(std::string_view name) const;
  TrackEntryRef Handle(const TrackEntry* entry);
  void Pose();

  std::shared_ptr<const SkeletonData> data_;
  AnimationState state_;
  SkeletonPose pose_;
};

}  // namespace eng
