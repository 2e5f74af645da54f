// Building blocks for the recipes: deterministic noise, envelopes, filters and pitch helpers.
// Times are seconds, frequencies hertz, levels linear.
#pragma once

#include <cstdint>
#include <string_view>

namespace synth {

// A fixed-seed xorshift generator, so every build writes the same bytes.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next();                     // white, -1 .. 1
  float Range(float lo, float hi);  // uniform

 private:
  uint32_t state_;
};

// A smooth sin^2 rise over `attack`, then an exponential fall with time constant `decay`.
float Pluck(double t, double attack, double decay);
// Attack, decay to a sustain level, hold until `length`, then release; 0 outside.
float Adsr(double t, double attack, double decay, float sustain, double release, double length);
// A sin^2 bump from 0 to 1 and back over [0, length], peaking at `peakAt` (0..1).
float Hump(double t, double length, double peakAt);

double MidiToHz(double midi);
// "C4", "F#3", "Bb5" to a MIDI note number; -1 when the text is no note.
int NoteNumber(std::string_view name);

// Zero-delay state-variable filter: low, band and high outputs from one update.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float in, double cutoffHz, double q);

 private:
  float ic1_ = 0, ic2_ = 0;
};

class OnePoleLow {
 public:
  float Process(float in, double cutoffHz);

 private:
  float y_ = 0;
};

// Sine oscillator whose frequency may change every sample (glides stay continuous).
class Phasor {
 public:
  double Next(double hz);  // the phase in cycles before this sample's advance
  static float Sine(double cycles);

 private:
  double phase_ = 0;
};

}  // namespace synth
