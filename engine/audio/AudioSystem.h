// AudioSystem: the world's sound output. It owns the mixer and the device; AudioSources find
// it through their world. Each frame's EndFrame hands the sources' settings to the mixer and,
// on the headless device, mixes exactly that frame's length of unscaled game time, so what a
// test hears follows the frames it steps, never the wall clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace eng {

class AudioSource;
class World;

class AudioSystem : public System {
 public:
  // Adds an AudioSystem to `world` on the SDL device, or on a HeadlessAudioDevice when
  // `headless` is set or no device opens (the reason is logged).
  static AudioSystem& Create(World& world, bool headless);
  static AudioSystem* Get();  // of World::Current(); null when it has none

  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;

  // The global pause: every voice holds its position and nothing sounds until unpaused.
  void SetPaused(bool paused);
  bool paused() const;
  // The app out of sight: the device stops, apart from (and whatever) the global pause.
  void SetHeld(bool held) { device_->Hold(held); }
  void SetMasterVolume(float volume);  // a gain on everything, >= 0
  float masterVolume() const;

  AudioClipPtr LoadClip(const std::string& path) { return clips_.Load(path); }
  ClipCache& clips() { return clips_; }
  HeadlessAudioDevice* headless() const { return headless_; }  // null on a real device

  void EndFrame(World& world) override;

  // Holds the device lock for as long as it lives; the only way to reach the mixer.
  class Locked {
   public:
    explicit Locked(AudioSystem& system);
    ~Locked();
    Locked(const Locked&) = delete;
    Mixer* operator->() const { return &mixer_; }
    Mixer& operator*() const { return mixer_; }

   private:
    AudioDevice& device_;
    Mixer& mixer_;
  };
  Locked Lock() { return Locked(*this); }

 private:
  friend class AudioSource;
  GroupId Register(AudioSource& source);
  void Unregister(GroupId group);

  struct Entry {
    Ref<AudioSource> source;
    GroupId group;
  };
  Mixer mixer_;  // declared before the device: the audio thread stops before the mixer goes
  std::unique_ptr<AudioDevice> device_;
  HeadlessAudioDevice* headless_ = nullptr;
  ClipCache clips_;
  std::vector<Entry> sources_;
};

}  // namespace eng
