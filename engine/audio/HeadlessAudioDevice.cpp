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
  const auto due = static_cast<int64_t>(std::llround(secondsAdvanced_ * AudioClip::kSampleRate));
  const int frames = static_cast<int>(due - framesMixed_);
  last_.assign(static_cast<size_t>(frames > 0 ? frames : 0) * AudioClip::kChannels, 0.f);
  if (mix_ && frames > 0) mix_(last_.data(), frames);
  framesMixed_ += frames > 0 ? frames : 0;

  double sumSquares = 0;
  lastPeak_ = 0;
  for (float s : last_) {
    lastPeak_ = std::fmax(lastPeak_, std::fabs(s));
    sumSquares += double(s) * s;
  }
  lastRms_ = last_.empty() ? 0.f : static_cast<float>(std::sqrt(sumSquares / last_.size()));
  if (capturing_) capture_.insert(capture_.end(), last_.begin(), last_.end());
}

}  // namespace eng
