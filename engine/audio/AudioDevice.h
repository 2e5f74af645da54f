// AudioDevice: where mixed sound goes. A device pulls frames through the mix callback given
// to Start, either from its own audio thread (then Lock/Unlock guard everything the callback
// touches) or, for a device without a clock of its own, during Advance on the main thread.
#pragma once

#include <functional>

namespace eng {

class AudioDevice {
 public:
  // Fills out[0 .. frames*2) with interleaved stereo at AudioClip::kSampleRate.
  using MixCallback = std::function<void(float* out, int frames)>;

  virtual ~AudioDevice() = default;
  virtual bool Start(MixCallback mix) = 0;  // false with a logged reason
  virtual void Lock() {}
  virtual void Unlock() {}
  // Called once per game frame with the frame's unscaled length in seconds.
  virtual void Advance(double /*seconds*/) {}
  // Held while the app is out of sight: the device pulls nothing, so every voice stays where
  // it was and no thread mixes silence.
  virtual void Hold(bool /*held*/) {}
};

}  // namespace eng
