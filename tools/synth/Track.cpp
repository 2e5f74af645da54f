/*
 * Mixes sounds by summing: Add splits a mono sample by pan and hands it to AddStereo, which
 * decides whether the frame lands, wraps or is dropped. Sums are not limited on the way in, so
 * Peak and Scale work on the finished mix. FadeEdges shapes the two ends in place.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Track::Track(double seconds, bool loop)
    : frames_(static_cast<int>(std::lround(seconds * kSampleRate))),
      loop_(loop),
      left_(frames_, 0.f),
      right_(frames_, 0.f) {}

int Track::FrameAt(double seconds) const {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

void Track::AddStereo(int frame, float left, float right) {
  if (frame < 0) return;
  if (frame >= frames_) {
    if (!loop_) return;
    // Modulo also handles writes several loops past the end: with 100 frames, 250 lands on 50.
    frame %= frames_;
  }
  left_[frame] += left;
  right_[frame] += right;
}

void Track::Add(int frame, float value, float pan) {
  // Pan maps to an angle of 0 to pi/2: centre gives 0.707 * 1.414 = 1 in both channels, hard left
  // 1.414 and 0.
  const double angle = (std::clamp(pan, -1.f, 1.f) + 1) * std::numbers::pi / 4;
  // Scaled so that a centred sound keeps its level in each channel.
  const float l = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
  const float r = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
  AddStereo(frame, value * l, value * r);
}

float Track::Peak() const {
  float peak = 0;
  for (int i = 0; i < frames_; ++i)
    peak = std::max({peak, std::fabs(left_[i]), std::fabs(right_[i])});
  return peak;
}

void Track::Scale(float gain) {
  for (int i = 0; i < frames_; ++i) {
    left_[i] *= gain;
    right_[i] *= gain;
  }
}

void Track::FadeEdges(double inSeconds, double outSeconds) {
  const int in = std::min(frames_, FrameAt(inSeconds));
  const int out = std::min(frames_, FrameAt(outSeconds));
  for (int i = 0; i < in; ++i) {
    const float g = static_cast<float>(i) / in;
    left_[i] *= g;
    right_[i] *= g;
  }
  // Mirrors the fade-in, so the last frame gets gain 0; a zero length skips the loop and its
  // division.
  for (int i = 0; i < out; ++i) {
    const float g = static_cast<float>(i) / out;
    left_[frames_ - 1 - i] *= g;
    right_[frames_ - 1 - i] *= g;
  }
}

}  // namespace synth
