// HeadlessAudioDevice: the device for --headless runs and tests. It has no clock: each Advance
// mixes exactly the frames the game time calls for (rounded so that the total never drifts:
// sixty frames of 1/60 s are 48000 frames) and keeps what a test needs to check what was
// heard.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

class HeadlessAudioDevice : public AudioDevice {
 public:
  bool Start(MixCallback mix) override;
  void Advance(double seconds) override;

  // Of the block mixed by the last Advance, over both channels (0 when it was empty).
  float lastPeak() const;
  float lastRms() const;
  int lastFrames() const { return static_cast<int>(last_.size() / 2); }
  const std::vector<float>& lastBlock() const { return last_; }
  int64_t framesMixed() const { return framesMixed_; }

  // While capturing, every mixed frame is appended to capture() (interleaved stereo).
  void SetCapture(bool on) { capturing_ = on; }
  const std::vector<float>& capture() const { return capture_; }
  void ClearCapture() { capture_.clear(); }

 private:
  MixCallback mix_;
  std::vector<float> last_;
  std::vector<float> capture_;
  double secondsAdvanced_ = 0;
  int64_t framesMixed_ = 0;
  bool capturing_ = false;
};

}  // namespace eng
