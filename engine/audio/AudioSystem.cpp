/*
 * Connects the sources of a world to one mixer and one output device. The device pulls sound
 * through a callback into the mixer, while sources_ pairs each registered source with its group.
 * EndFrame drops the groups of sources that are gone, syncs the rest, then advances the device.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

AudioSystem& AudioSystem::Create(World& world, bool headless) {
  if (!headless) {
    auto sdl = std::make_unique<SdlAudioDevice>();
    auto system = std::make_unique<AudioSystem>(std::move(sdl));
    // When the SDL device fails to start, the constructor has already switched to a headless one;
    // that system is dropped here and a new headless one is made below.
    if (!system->headless_) return world.AddSystem(std::move(system));
    Log::Warning("Audio: falling back to the headless mixer");
  }
  return world.AddSystem(std::make_unique<AudioSystem>(std::make_unique<HeadlessAudioDevice>()));
}

AudioSystem* AudioSystem::Get() {
  World* world = World::Current();
  return world ? world->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  // The callback captures this, so the device must not outlive the system; the destructor resets
  // it first.
  auto mix = [this](float* out, int frames) { mixer_.Mix(out, frames); };
  if (!device_->Start(mix)) {
    device_ = std::make_unique<HeadlessAudioDevice>();
    device_->Start(mix);
  }
  headless_ = dynamic_cast<HeadlessAudioDevice*>(device_.get());
}

AudioSystem::~AudioSystem() {
  device_.reset();
}

void AudioSystem::SetPaused(bool paused) {
  Lock()->SetPaused(paused);
}
bool AudioSystem::paused() const {
  return mixer_.paused();
}
void AudioSystem::SetMasterVolume(float volume) {
  Lock()->SetMasterVolume(volume);
}
float AudioSystem::masterVolume() const {
  return mixer_.masterVolume();
}

GroupId AudioSystem::Register(AudioSource& source) {
  const GroupId group = Lock()->AddGroup();
  sources_.push_back({&source, group});
  return group;
}

void AudioSystem::Unregister(GroupId group) {
  Lock()->RemoveGroup(group);
  std::erase_if(sources_, [group](const Entry& e) { return e.group == group; });
}

void AudioSystem::EndFrame(World& world) {
  {
    Locked mixer(*this);
    // A source torn down without its destruction step (a world going away) still leaves.
    for (const Entry& e : sources_)
      if (!e.source) mixer->RemoveGroup(e.group);
    // Dead entries must go before the next loop, which dereferences every source left.
    std::erase_if(sources_, [](const Entry& e) { return !e.source; });
    for (const Entry& e : sources_) e.source->SyncTo(*mixer);
  }
  // The lock is released by now; on the headless device this call runs the mix itself, with the
  // settings just synced.
  device_->Advance(world.unscaledDeltaTime());
}

AudioSystem::Locked::Locked(AudioSystem& system) : device_(*system.device_), mixer_(system.mixer_) {
  device_.Lock();
}

AudioSystem::Locked::~Locked() {
  device_.Unlock();
}

}  // namespace eng
