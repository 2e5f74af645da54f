#include "engine/audio/SdlAudioDevice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// About 21 ms per callback: short enough for a tap to sound at once, long enough for phones.
constexpr Uint16 kBlockFrames = 1024;

// Sound in a page waits for the player's first touch (web/AudioResume.js).
void ResumeOnFirstGesture() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.bbResumeAudioOnGesture) Module.bbResumeAudioOnGesture();
  });
#endif
}
}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Start(MixCallback mix) {
  mix_ = std::move(mix);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    Log::Error(std::string("Audio: no audio subsystem: ") + SDL_GetError());
    return false;
  }
  subsystemUp_ = true;
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioClip::kChannels;
  want.samples = kBlockFrames;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts behind the scenes, so the callback always sees our format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    Log::Error(std::string("Audio: cannot open the audio device: ") + SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  ResumeOnFirstGesture();
  return true;
}

void SdlAudioDevice::Lock() {
  if (device_) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::Unlock() {
  if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Hold(bool held) {
  if (device_) SDL_PauseAudioDevice(device_, held ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto& device = *static_cast<SdlAudioDevice*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels);
  device.mix_(reinterpret_cast<float*>(stream), frames);
}

}  // namespace eng
