// AudioSource: a component that plays clips through the world's AudioSystem. It plays one
// clip of its own (Play/Stop/Pause) and any number of one-shots on top (PlayOneShot), which
// overlap freely and are not cut off by Play or Stop. Volume (0..1, a gain), pitch (a speed
// factor: 2 plays twice as fast and an octave up) and mute apply to all of it; a muted source
// keeps playing in silence.
//
// Field changes reach the mixer at the end of the frame; the calls act at once. Without an
// AudioSystem, on a template, or while the source is inactive the calls do nothing.
// Disabling the source stops everything it plays; destroying it does too. Copies (templates)
// carry the settings, never what is playing.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

class AudioSource : public ComponentT<AudioSource> {
 public:
  AudioClipPtr clip;  // null: Play plays nothing
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;  // plays `clip` whenever the source becomes active

  void Play();  // from the beginning, replacing what the source's own clip was doing
  void Stop();  // the source's own clip; one-shots play out
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

  // The source's own clip is sounding (started, not paused, stopped or run out). One-shots
  // do not count; the global pause does not clear it.
  bool isPlaying() const;
  float time() const;  // seconds into the source's own clip; 0 when none plays

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  // What is playing belongs to this instance only: a copy starts silent.
  struct Playback {
    GroupId group = 0;
    VoiceId voice = 0;
    bool paused = false;
    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) { return *this; }
  };

  AudioSystem* UsableSystem() const;
  GroupParams Params() const;
  void SyncTo(Mixer& mixer);

  Playback playback_;
};

}  // namespace eng
