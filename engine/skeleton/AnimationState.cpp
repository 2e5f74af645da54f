/*
 * Keeps a clock for each track's current entry and moves queued entries up when that clock reaches
 * their start point. Update() advances the clocks and changes entries, then Apply() writes the
 * current entries into the pose. Entries carry an id, so they can be found again after moving from
 * the queue to the front.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/BonePose.h"

namespace eng {

float TrackEntry::animationTime() const {
  float duration = animation ? animation->duration : 0;
  if (duration <= 0) return 0;
  float t = std::max(trackTime, 0.f);
  // With a duration of 2 and a track time of 5, a loop reads 1 and a single play holds at 2.
  return loop ? std::fmod(t, duration) : std::min(t, duration);
}

bool TrackEntry::isComplete() const {
  // A looping entry also counts as complete once its first pass is over.
  return animation && trackTime >= animation->duration;
}

AnimationState::Track* AnimationState::TrackAt(int track, bool create) {
  if (track < 0 || track >= kMaxTracks) return nullptr;
  if (track >= int(tracks_.size())) {
    if (!create) return nullptr;
    // Growing the vector can move the tracks, so a TrackEntry pointer must not be kept across
    // this; keep the id.
    tracks_.resize(track + 1);
  }
  return &tracks_[track];
}

TrackEntry AnimationState::MakeEntry(int track, std::shared_ptr<const Animation> animation,
                                     bool loop) {
  TrackEntry entry;
  entry.animation = std::move(animation);
  entry.trackIndex = track;
  entry.loop = loop;
  entry.id = nextId_++;
  return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, std::shared_ptr<const Animation> animation,
                                         bool loop) {
  Track* t = animation ? TrackAt(track, true) : nullptr;
  if (!t) return nullptr;
  t->queue.clear();
  t->current = MakeEntry(track, std::move(animation), loop);
  return &*t->current;
}

TrackEntry* AnimationState::AddAnimation(int track, std::shared_ptr<const Animation> animation,
                                         bool loop, float delay) {
  Track* t = animation ? TrackAt(track, true) : nullptr;
  if (!t) return nullptr;
  TrackEntry entry = MakeEntry(track, std::move(animation), loop);
  entry.delay = delay;
  if (!t->current) {
    // The clock starts below zero to count the delay down: 0.5 begins at -0.5, and Apply() skips
    // the entry until it reaches 0.
    entry.trackTime = -std::max(delay, 0.f);
    t->current = std::move(entry);
    return &*t->current;
  }
  // Only the first in the queue can be stamped now; Advance() stamps the others as they reach the
  // front.
  if (t->queue.empty()) entry.inLineSince = t->current->trackTime;
  t->queue.push_back(std::move(entry));
  return &t->queue.back();
}

TrackEntry* AnimationState::GetCurrent(int track) {
  Track* t = TrackAt(track, false);
  return t && t->current ? &*t->current : nullptr;
}

TrackEntry* AnimationState::Find(uint32_t id) {
  for (Track& t : tracks_) {
    if (t.current && t.current->id == id) return &*t.current;
    for (TrackEntry& e : t.queue)
      if (e.id == id) return &e;
  }
  return nullptr;
}

void AnimationState::ClearTrack(int track) {
  if (Track* t = TrackAt(track, false)) *t = Track{};
}

float AnimationState::StartPoint(const TrackEntry& before, const TrackEntry& next) {
  float duration = before.animation->duration;
  if (!before.loop) return duration + next.delay;
  if (next.delay > 0) return next.inLineSince + next.delay;
  if (duration <= 0) return next.inLineSince;
  // With a duration of 2 and a place in line taken at 3, this gives 4. Taken at 0 it would give 0,
  // so the first full cycle is used instead.
  float cycleEnd = std::ceil(next.inLineSince / duration) * duration;
  return cycleEnd > 0 ? cycleEnd : duration;
}

void AnimationState::Advance(Track& track, float seconds) {
  if (!track.current) return;
  track.current->trackTime += seconds * track.current->timeScale;
  // A loop, because one long step can run through several short entries.
  while (!track.queue.empty()) {
    const TrackEntry& before = *track.current;
    float start = StartPoint(before, track.queue.front());
    if (before.trackTime < start) break;
    // A queue added long after its start point has passed starts fresh rather than skipping
    // ahead: it cannot have played longer than this step.
    float left = before.timeScale > 0 ? (before.trackTime - start) / before.timeScale : 0;
    left = std::min(left, seconds);
    TrackEntry incoming = std::move(track.queue.front());
    track.queue.pop_front();
    // `left` is in seconds before entry scaling: 0.4 past the start at timeScale 2 is 0.2, which
    // an entry at timeScale 0.5 plays as 0.1.
    incoming.trackTime = left * incoming.timeScale;
    track.current = std::move(incoming);
    if (!track.queue.empty()) track.queue.front().inLineSince = track.current->trackTime;
  }
}

void AnimationState::Update(float seconds) {
  for (Track& track : tracks_) Advance(track, seconds);
}

void AnimationState::Apply(std::span<const BoneData> bones, std::span<BonePose> pose) const {
  for (const Track& track : tracks_) {
    const auto& entry = track.current;
    if (!entry || entry->trackTime < 0 || !entry->animation) continue;
    entry->animation->Apply(entry->animationTime(), bones, pose);
  }
}

}  // namespace eng
