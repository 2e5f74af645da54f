/*
 * Mixes on demand as game time advances and keeps the last block for measuring.
 */
#include "engine/audio/HeadlessAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng {

bool HeadlessAudioDevice::Start(MixCallback mix) {
  mix_ = std::move(mix);
  return true;
}

void HeadlessAudioDevice::Advance(double seconds) {
  secondsAdvanced_ += seconds > 0 ? seconds : 0;
  // Rounding the running total rather than each step stops errors adding up: at 1/144 s a step the
  // totals are 333, 667 and 1000, so the blocks hold 333, 334 and 333 frames.
  const auto due = static_cast<int64_t>(std::llround(secondsAdvanced_ * AudioClip::kSampleRate));
  const int frames = static_cast<int>(due - framesMixed_);
  last_.assign(static_cast<size_t>(frames > 0 ? frames : 0) * AudioClip::kChannels, 0.f);
  if (mix_ && frames > 0) mix_(last_.data(), frames);
  framesMixed_ += frames > 0 ? frames : 0;

  if (capturing_) capture_.insert(capture_.end(), last_.begin(), last_.end());
}

// Measured on request: long headless runs mix every frame and seldom ask.
float HeadlessAudioDevice::lastPeak() const {
  float peak = 0;
  for (float s : last_) peak = std::fmax(peak, std::fabs(s));
  return peak;
}

float HeadlessAudioDevice::lastRms() const {
  double sumSquares = 0;
  for (float s : last_) sumSquares += double(s) * s;
  // An empty block gives 0 instead of dividing by zero.
  return last_.empty() ? 0.f : static_cast<float>(std::sqrt(sumSquares / last_.size()));
}

}  // namespace eng
