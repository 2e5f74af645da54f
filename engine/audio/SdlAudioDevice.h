// SdlAudioDevice: the default SDL output device, pulled by SDL's audio thread. SDL converts
// from the mixer's format to whatever the hardware wants.
#pragma once

#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace eng {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;

  bool Start(MixCallback mix) override;
  void Lock() override;
  void Unlock() override;
  void Hold(bool held) override;

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  MixCallback mix_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystemUp_ = false;
};

}  // namespace eng
