// Mixer: sums voices into interleaved stereo float at AudioClip::kSampleRate. A voice plays
// one clip at a position (in clip frames) that advances by the pitch per output frame, read
// with linear interpolation. Voices belong to a group (one per AudioSource) whose volume,
// pitch and mute apply to all of them; a muted voice keeps advancing in silence. While the
// mixer is paused every voice holds its position and the output is silence.
//
// Not thread-safe: whoever shares it with an audio thread locks around every call.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

using VoiceId = uint32_t;  // 0 is no voice
using GroupId = uint32_t;  // 0 is no group

struct GroupParams {
  float volume = 1;
  float pitch = 1;  // clamped to >= 0; 0 holds the position
  bool mute = false;
};

class Mixer {
 public:
  GroupId AddGroup();
  void RemoveGroup(GroupId group);  // stops its voices
  void SetGroup(GroupId group, const GroupParams& params);

  // Starts `clip` from its beginning; volumeScale multiplies the group volume. Returns 0
  // (and plays nothing) for a null or empty clip or an unknown group.
  VoiceId Play(GroupId group, AudioClipPtr clip, float volumeScale, bool loop);
  void Stop(VoiceId voice);
  void StopGroup(GroupId group);
  void SetLoop(VoiceId voice, bool loop);
  void SetVoicePaused(VoiceId voice, bool paused);
  bool IsActive(VoiceId voice) const;    // started and neither stopped nor run out
  double Position(VoiceId voice) const;  // seconds into the clip; 0 for no voice
  const AudioClip* ClipOf(VoiceId voice) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  int VoicesOf(const AudioClip* clip) const;  // voices still playing `clip`

  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  void SetMasterVolume(float volume) { masterVolume_ = volume < 0 ? 0 : volume; }
  float masterVolume() const { return masterVolume_; }

  // Overwrites out[0 .. frames*2) with the next `frames` stereo frames, soft-limited so that
  // loud sums bend below 1 instead of clipping.
  void Mix(float* out, int frames);

 private:
  struct Group {
    GroupId id;
    GroupParams params;
  };
  struct Voice {
    VoiceId id;
    GroupId group;
    AudioClipPtr clip;
    double position = 0;  // clip frames
    float volumeScale = 1;
    float gain = -1;  // gain reached at the end of the last block; <0 before the first
    bool loop = false;
    bool paused = false;
  };

  const Group* FindGroup(GroupId id) const;
  Voice* FindVoice(VoiceId id);
  const Voice* FindVoice(VoiceId id) const;
  // Adds one voice into out; returns false once a one-time voice has run out.
  bool MixVoice(Voice& voice, const GroupParams& params, float* out, int frames);
  static bool Advance(Voice& voice, double frames);
  static bool MixUnpitched(Voice& voice, float from, float target, float* out, int frames);
  static bool MixPitched(Voice& voice, double step, float from, float target, float* out,
                         int frames);

  std::vector<Group> groups_;
  std::vector<Voice> voices_;
  GroupId nextGroup_ = 1;
  VoiceId nextVoice_ = 1;
  float masterVolume_ = 1;
  bool paused_ = false;
};

}  // namespace eng
