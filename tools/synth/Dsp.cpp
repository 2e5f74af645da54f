/*
 * Supplies the per-sample arithmetic behind the sounds. The envelopes depend only on the time
 * passed in. Noise, the two filters and Phasor instead carry state from call to call, so give each
 * voice its own object and call it once per frame, in order.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Track.h"

namespace synth {

float Noise::Next() {
  // These steps never turn a non-zero state into zero, and the constructor replaces a zero seed,
  // so the sequence cannot stick at 0.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

float Noise::Range(float lo, float hi) {
  return lo + (hi - lo) * (Next() + 1) / 2;
}

float Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) {
    const double s = std::sin(std::numbers::pi / 2 * t / attack);
    return static_cast<float>(s * s);
  }
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Adsr(double t, double attack, double decay, float sustain, double release, double length) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < attack) return Pluck(u, attack, 1);
    return static_cast<float>(sustain + (1 - sustain) * std::exp(-(u - attack) / decay));
  };
  if (t < length) return held(t);
  // Release starts from the level reached at `length`, so a note cut off during its attack fades
  // without a jump.
  return static_cast<float>(held(length) * std::exp(-(t - length) / release));
}

float Hump(double t, double length, double peakAt) {
  if (t <= 0 || t >= length) return 0;
  const double x = t / length;
  // Warps time so the peak lands on phase 0.5: with peakAt 0.4, x = 0.2 gives 0.25 and x = 0.7
  // gives 0.75, both half height.
  const double phase = x < peakAt ? x / peakAt * 0.5 : 0.5 + (x - peakAt) / (1 - peakAt) * 0.5;
  const double s = std::sin(std::numbers::pi * phase);
  return static_cast<float>(s * s);
}

double MidiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

int NoteNumber(std::string_view name) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int note = kSteps[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    ++note, ++i;
  else if (name[i] == 'b')
    --note, ++i;
  // Exactly one octave digit must remain. For "C#" the size test fails first, so nothing is read
  // past the end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
  return note + 12 * (name[i] - '0' + 1);
}

Svf::Out Svf::Process(float in, double cutoffHz, double q) {
  // Stays below half the sample rate, where the tangent would blow up.
  const double fc = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
  const double g = std::tan(std::numbers::pi * fc / kSampleRate);
  const double k = 1 / q;
  const double a1 = 1 / (1 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = in - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = static_cast<float>(2 * v1 - ic1_);
  ic2_ = static_cast<float>(2 * v2 - ic2_);
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k * v1 - v2)};
}

float OnePoleLow::Process(float in, double cutoffHz) {
  const double a = 1 - std::exp(-2 * std::numbers::pi * cutoffHz / kSampleRate);
  y_ += static_cast<float>(a * (in - y_));
  return y_;
}

double Phasor::Next(double hz) {
  const double now = phase_;
  phase_ += hz / kSampleRate;
  // Dropping whole cycles leaves integer multiples of the phase continuous, which harmonics rely
  // on.
  phase_ -= std::floor(phase_);
  return now;
}

float Phasor::Sine(double cycles) {
  return static_cast<float>(std::sin(2 * std::numbers::pi * cycles));
}

}  // namespace synth
