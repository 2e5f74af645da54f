// AudioThreadStandIn: the audio device of a benchmark that times a game frame as a device runs
// it. On a phone or a desktop the mixing happens on the audio device's own thread; the game's
// frame only hands its voices over. This device is the headless one with its mixing held back
// until the benchmark asks (MixDue), outside the frame's timing, so that the mix is measured on
// its own.
#pragma once

#include "engine/audio/HeadlessAudioDevice.h"

namespace bench {

class AudioThreadStandIn final : public eng::HeadlessAudioDevice {
 public:
  void Advance(double seconds) override { pending_ += seconds; }
  // Mixes the frames the game time has called for since the last call.
  void MixDue() {
    HeadlessAudioDevice::Advance(pending_);
    pending_ = 0;
  }

 private:
  double pending_ = 0;
};

}  // namespace bench
