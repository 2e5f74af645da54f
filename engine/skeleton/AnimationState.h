// AnimationState: the tracks of one skeleton and what plays on them. Each track has a current
// entry and a queue; tracks are applied in increasing index, so a higher track overrides the
// bones it keys. Switching entries is instant (no cross-fade).
//
// A queued entry starts, measured on the clock of the entry before it:
//  - after an entry that plays once: `delay` seconds after that entry's end (0: at the end;
//    negative cuts it short); the finished entry holds its last pose meanwhile;
//  - after a looping entry: `delay` seconds after it got in line behind it, or, with a delay
//    of 0 or less, at the end of the loop cycle then playing, so a loop is never cut mid-way;
//  - on an empty track: `delay` seconds from now (the setup pose shows meanwhile).
// Time left over when an entry gives way is carried into the next one.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/skeleton/TrackEntry.h"

namespace eng {

struct BoneData;
struct BonePose;

class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  // Both return the new entry, or none for a track index outside 0..kMaxTracks-1 or no
  // animation (logged).
  TrackEntry* SetAnimation(int track, std::shared_ptr<const Animation> animation, bool loop);
  TrackEntry* AddAnimation(int track, std::shared_ptr<const Animation> animation, bool loop,
                           float delay);
  TrackEntry* GetCurrent(int track);
  TrackEntry* Find(uint32_t id);
  void ClearTrack(int track);
  void ClearTracks() { tracks_.clear(); }

  void Update(float seconds);
  void Apply(std::span<const BoneData> bones, std::span<BonePose> pose) const;

 private:
  struct Track {
    std::optional<TrackEntry> current;
    std::deque<TrackEntry> queue;
  };

  Track* TrackAt(int track, bool create);
  TrackEntry MakeEntry(int track, std::shared_ptr<const Animation> animation, bool loop);
  static void Advance(Track& track, float seconds);
  static float StartPoint(const TrackEntry& before, const TrackEntry& next);

  std::vector<Track> tracks_;
  uint32_t nextId_ = 1;
};

}  // namespace eng
