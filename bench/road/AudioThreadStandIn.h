// AudioThreadStandIn: the audio device of a benchmark that times a game frame as a device runs
// it. On a phone or a desktop the mixing happens on the audio device's own thread; the game's
// frame only hands its voices over. This device keeps the time like the headless one, but
// mixes only when the benchmark asks (MixDue), outside the frame's timing, so that the mix is
// measured on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace bench {

class AudioThreadStandIn final : public eng::AudioDevice {
 public:
  bool Start(MixCallback mix) override;
  void Advance(double seconds) override;
  // Mixes the frames the game time has called for since the last call.
  void MixDue();

 private:
  MixCallback mix_;
  double secondsAdvanced_ = 0;
  int64_t framesMixed_ = 0;
  std::vector<float> block_;
};

}  // namespace bench
