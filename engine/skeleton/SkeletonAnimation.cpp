/*
 * Joins the shared skeleton data, the tracks and the pose of one object. Calls that change the
 * data or the tracks end in Pose(), so the pose matches them at once and not only after the next
 * frame. Lookups by name go through Named(), and entries are handed out as id-based references.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

TrackEntryRef::TrackEntryRef(SkeletonAnimation* owner, uint32_t entryId)
    : owner_(owner), entryId_(entryId) {}

TrackEntry* TrackEntryRef::get() const {
  SkeletonAnimation* owner = owner_.get();
  // Looked up anew on each call, since the entry may have moved out of the queue or been replaced;
  // an id of 0 means no entry.
  return owner && entryId_ ? owner->state().Find(entryId_) : nullptr;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  // Old entries hold animations whose bone indices belong to the previous data, so they must go
  // before posing.
  state_.ClearTracks();
  Pose();
}

std::shared_ptr<const Animation> SkeletonAnimation::Named(std::string_view name) const {
  auto animation = data_ ? data_->FindAnimation(name) : nullptr;
  if (!animation)
    Log::Error("skeleton " + (data_ ? data_->origin : std::string("(no data)")) +
               ": no animation named '" + std::string(name) + "'");
  return animation;
}

TrackEntryRef SkeletonAnimation::Handle(const TrackEntry* entry) {
  return entry ? TrackEntryRef(this, entry->id) : TrackEntryRef();
}

TrackEntryRef SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  auto animation = Named(name);
  return animation ? SetAnimation(track, std::move(animation), loop) : TrackEntryRef();
}

TrackEntryRef SkeletonAnimation::SetAnimation(int track, std::shared_ptr<const Animation> animation,
                                              bool loop) {
  if (!animation) Log::Error("skeleton: SetAnimation without an animation");
  // A null animation is still passed on: the state refuses it, and Handle() turns that into an
  // empty reference.
  TrackEntryRef entry = Handle(state_.SetAnimation(track, std::move(animation), loop));
  Pose();
  return entry;
}

TrackEntryRef SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop,
                                              float delay) {
  auto animation = Named(name);
  return animation ? AddAnimation(track, std::move(animation), loop, delay) : TrackEntryRef();
}

TrackEntryRef SkeletonAnimation::AddAnimation(int track, std::shared_ptr<const Animation> animation,
                                              bool loop, float delay) {
  if (!animation) Log::Error("skeleton: AddAnimation without an animation");
  TrackEntryRef entry = Handle(state_.AddAnimation(track, std::move(animation), loop, delay));
  Pose();
  return entry;
}

TrackEntryRef SkeletonAnimation::GetCurrent(int track) {
  return Handle(state_.GetCurrent(track));
}

void SkeletonAnimation::ClearTrack(int track) {
  state_.ClearTrack(track);
  Pose();
}

void SkeletonAnimation::ClearTracks() {
  state_.ClearTracks();
  Pose();
}

void SkeletonAnimation::Advance(float seconds) {
  state_.Update(seconds * timeScale);
  Pose();
}

const BonePose* SkeletonAnimation::FindBonePose(std::string_view name) const {
  // Without data the index is -1, which gives the same answer as an unknown name.
  int bone = data_ ? data_->FindBone(name) : -1;
  return bone < 0 || bone >= int(pose_.bones().size()) ? nullptr : &pose_.bones()[bone];
}

void SkeletonAnimation::Pose() {
  // The reset comes first because animations write only the bones they key; otherwise a bone would
  // keep values from an animation that no longer plays. UpdateWorld() comes last, as it needs the
  // final local values.
  pose_.Reset(data_.get());
  if (!data_) return;
  state_.Apply(data_->bones, pose_.bones());
  pose_.UpdateWorld(*data_);
}

void SkeletonAnimation::Awake() {
  Pose();
  // Plays only if the data was set before this point; SetAnimation() then poses again at the
  // animation's start.
  if (data_ && !startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
  Advance(world().deltaTime());
}

}  // namespace eng
