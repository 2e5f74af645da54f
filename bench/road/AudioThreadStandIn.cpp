/*
 * Adds up game time in Advance and turns it into mixed frames only when MixDue is called.
 */
#include "AudioThreadStandIn.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace bench {

bool AudioThreadStandIn::Start(MixCallback mix) {
  mix_ = std::move(mix);
  return true;
}

void AudioThreadStandIn::Advance(double seconds) {
  secondsAdvanced_ += seconds > 0 ? seconds : 0;
}

void AudioThreadStandIn::MixDue() {
  // Worked out from the total time, so that rounding does not add up from call to call.
  const auto due =
      static_cast<int64_t>(std::llround(secondsAdvanced_ * eng::AudioClip::kSampleRate));
  const int frames = static_cast<int>(due - framesMixed_);
  if (frames <= 0 || !mix_) return;
  block_.resize(static_cast<size_t>(frames) * eng::AudioClip::kChannels);
  Lock();
  mix_(block_.data(), frames);
  Unlock();
  framesMixed_ = due;
}

}  // namespace bench
