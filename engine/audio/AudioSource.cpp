/*
 * Turns a component's calls and fields into voices in the shared Mixer. The first Play or
 * PlayOneShot registers the source for a group, which carries volume, pitch and mute for all its
 * voices; playback_.voice tracks only the source's own clip. AudioSystem::EndFrame calls SyncTo to
 * push later field changes. Each call reaches the mixer through a Locked object, which holds the
 * device lock while it lives.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

AudioSystem* AudioSource::UsableSystem() const {
  if (object().isTemplate() || isDestroyed() || !isActiveAndEnabled()) return nullptr;
  return world().GetSystem<AudioSystem>();
}

GroupParams AudioSource::Params() const {
  return {volume, pitch, mute};
}

void AudioSource::SyncTo(Mixer& mixer) {
  mixer.SetGroup(playback_.group, Params());
  // A clip that ran out leaves its old id in playback_.voice, so the id alone does not prove that
  // a voice exists.
  if (!mixer.IsActive(playback_.voice)) return;
  // Swapping the clip under a playing source silences it until the next Play.
  if (mixer.ClipOf(playback_.voice) != clip.get()) {
    mixer.Stop(playback_.voice);
    playback_.voice = 0;
    return;
  }
  mixer.SetLoop(playback_.voice, loop);
}

void AudioSource::Play() {
  AudioSystem* system = UsableSystem();
  if (!system) return;
  // Register takes and releases the device lock itself, so it runs before this method takes the
  // lock.
  if (!playback_.group) playback_.group = system->Register(*this);
  auto mixer = system->Lock();
  mixer->Stop(playback_.voice);
  // A new voice starts at its group's gain without a glide, so the current settings must be in
  // place before the lock is released.
  mixer->SetGroup(playback_.group, Params());
  playback_.voice = mixer->Play(playback_.group, clip, 1, loop);
  playback_.paused = false;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  AudioSystem* system = UsableSystem();
  if (!system || !oneShot) return;
  if (!playback_.group) playback_.group = system->Register(*this);
  auto mixer = system->Lock();
  mixer->SetGroup(playback_.group, Params());
  // The voice id is dropped, which is why Play and Stop cannot cut a one-shot off; only its group
  // reaches it.
  mixer->Play(playback_.group, std::move(oneShot), volumeScale, false);
}

void AudioSource::Stop() {
  AudioSystem* system = world().GetSystem<AudioSystem>();
  if (system && playback_.voice) system->Lock()->Stop(playback_.voice);
  playback_.voice = 0;
  playback_.paused = false;
}

void AudioSource::Pause() {
  AudioSystem* system = UsableSystem();
  if (!system || !playback_.voice) return;
  system->Lock()->SetVoicePaused(playback_.voice, true);
  playback_.paused = true;
}

void AudioSource::UnPause() {
  AudioSystem* system = UsableSystem();
  if (!system || !playback_.voice) return;
  system->Lock()->SetVoicePaused(playback_.voice, false);
  playback_.paused = false;
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = world().GetSystem<AudioSystem>();
  // The mixer keeps a paused voice and reports it as active, so the paused flag has to be checked
  // here.
  if (!system || !playback_.voice || playback_.paused) return false;
  return system->Lock()->IsActive(playback_.voice);
}

float AudioSource::time() const {
  AudioSystem* system = world().GetSystem<AudioSystem>();
  if (!system || !playback_.voice) return 0;
  return static_cast<float>(system->Lock()->Position(playback_.voice));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  AudioSystem* system = world().GetSystem<AudioSystem>();
  // This ends one-shots too, but the group stays registered for the next Play after enabling.
  if (system && playback_.group) system->Lock()->StopGroup(playback_.group);
  playback_.voice = 0;
  playback_.paused = false;
}

void AudioSource::OnDestroy() {
  AudioSystem* system = world().GetSystem<AudioSystem>();
  if (system && playback_.group) system->Unregister(playback_.group);
  playback_.group = 0;
  playback_.voice = 0;
}

}  // namespace eng
