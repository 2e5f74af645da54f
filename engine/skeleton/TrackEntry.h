// TrackEntry: one animation playing (or waiting to play) on a track of a SkeletonAnimation.
// TrackEntryRef: a weak handle to one; it reads as none once the entry is replaced, cleared,
// has given way to the entry queued after it, or its skeleton is destroyed.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/skeleton/Animation.h"

namespace eng {

class SkeletonAnimation;

struct TrackEntry {
  std::shared_ptr<const Animation> animation;
  int trackIndex = 0;
  bool loop = false;
  float delay = 0;  // see SkeletonAnimation::AddAnimation
  // Speed of this entry on top of the skeleton's timeScale; 0 holds it where it is.
  float timeScale = 1;
  // Seconds this entry has played, in its own scaled time; negative while it waits to start.
  float trackTime = 0;

  // Where in the animation the entry is: wrapped when looping, held at the end otherwise.
  float animationTime() const;
  // Played to its end at least once.
  bool isComplete() const;

  uint32_t id = 0;        // unique within its skeleton, for TrackEntryRef
  float inLineSince = 0;  // the entry before's trackTime when this one became next in line
};

class TrackEntryRef {
 public:
  TrackEntryRef() = default;
  TrackEntryRef(SkeletonAnimation* owner, uint32_t entryId);

  TrackEntry* get() const;
  TrackEntry* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Ref<SkeletonAnimation> owner_;
  uint32_t entryId_ = 0;
};

}  // namespace eng
