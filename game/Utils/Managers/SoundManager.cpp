/*
 * Forwards static calls to the registered manager, which plays music by swapping the clip on one
 * source and effects as one-shots on the other. The music volume found on waking is kept so that a
 * later fade can be undone. A missing source turns the calls that need it into no-ops.
 */
#include "Utils/Managers/SoundManager.h"

#include "Utils/ScenePlacedService.h"

#include "engine/audio/AudioTweens.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::Awake() {
  // A rejected copy stops here, so it records no start volume.
  if (!ClaimServiceInstance(*this, Instance)) return;
  if (_musicSource) startBgMusicVolume = _musicSource->volume;
}

void SoundManager::OnDestroy() {
  ReleaseServiceInstance(*this, Instance);
}

void SoundManager::Click() {
  if (Instance) Instance->PlayClick();
}

void SoundManager::Play(eng::AudioClipPtr audioClip, float volume, float pitch) {
  if (Instance) Instance->PlaySound(std::move(audioClip), volume, pitch);
}

void SoundManager::PlayBackground(eng::AudioClipPtr backgroundClip) {
  if (Instance) Instance->PlayBackgroundMusic(std::move(backgroundClip));
}

void SoundManager::PlaySound(eng::AudioClipPtr audioClip, float volume, float /*pitch*/) {
  if (!audioClip || !_effectsSource) return;
  _effectsSource->PlayOneShot(std::move(audioClip), volume);
}

void SoundManager::PlayClick() {
  PlaySound(_clickClip, 1, 1);
}

void SoundManager::PlayBackgroundMusic(eng::AudioClipPtr backgroundClip) {
  if (!_musicSource || _musicSource->clip == backgroundClip) return;
  _musicSource->clip = std::move(backgroundClip);
  _musicSource->Play();
}

void SoundManager::ChangeMute(bool newMute) {
  isMute = newMute;
  if (_musicSource) _musicSource->mute = newMute;
}

void SoundManager::VolumeToStart() {
  // Reads the registered manager's start volume, since a rejected copy still holds only its
  // default.
  if (_musicSource && Instance) _musicSource->volume = Instance->startBgMusicVolume;
}

void SoundManager::AnimateVolumeTo(float value, float duration) {
  if (_musicSource) eng::DOFade(*_musicSource, value, duration);
}
