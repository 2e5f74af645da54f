// SoundManager: the game's one sound service, placed in scenes and kept for the whole run by
// the first copy created (later copies remove themselves). Background music plays on
// `_musicSource`, every effect as a one-shot on `_effectsSource`, so effects overlap and are
// never muted. The static helpers act on `Instance` and do nothing while there is none; a
// none clip plays nothing.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SoundManager : public eng::ComponentT<SoundManager> {
 public:
  static SoundManager* Instance;  // cleared when the registered manager goes

  eng::Ref<eng::AudioSource> _musicSource;  // its authored volume is the start volume
  eng::Ref<eng::AudioSource> _effectsSource;
  eng::AudioClipPtr _clickClip;
  bool isMute = false;  // the music only, for this run
  float startBgMusicVolume = 1;

  static void Click();
  static void Play(eng::AudioClipPtr audioClip, float volume, float pitch);
  static void PlayBackground(eng::AudioClipPtr backgroundClip);

  // volume scales the effect (1 = as recorded); pitch is accepted and ignored.
  void PlaySound(eng::AudioClipPtr audioClip, float volume, float pitch);
  void PlayClick();
  // Restarts the music only when the clip differs from the one already on the music source.
  void PlayBackgroundMusic(eng::AudioClipPtr backgroundClip);
  void ChangeMute(bool newMute);
  void VolumeToStart();
  void AnimateVolumeTo(float value, float duration);  // seconds, default easing

  void VisitRefs(eng::RefVisitor& v) override {
    v(_musicSource);
    v(_effectsSource);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
