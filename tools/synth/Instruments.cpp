/*
 * Builds each sound by handing the track a start, a duration and a callback that returns one
 * sample for a given time. Oscillators, filters and noise live in the instrument function and are
 * captured by reference, so every note starts from fresh state and the callback must run once per
 * frame in rising time. Held instruments shape the note with Adsr and last for its length plus a
 * release tail; struck ones use Pluck and ring for a fixed time.
 */
#include "Instruments.h"

#include <cmath>

#include "Dsp.h"

namespace synth {
namespace {

// Long enough for an exponential with this time constant to fall below -80 dB.
double TailOf(double decay) {
  // exp(-9.5) is about 0.000075, or -82 dB; a decay of 0.18 s gives 1.71 s.
  return decay * 9.5;
}

}  // namespace

// Ignores n.length: the ring time comes from kDecay alone.
void Marimba(Track& track, const Note& n) {
  constexpr double kDecay = 0.18;
  Phasor p;
  track.Write(n.start, TailOf(kDecay), n.pan, [&](double t) {
    const double c = p.Next(n.hz);
    // The bar's fourth partial gives the knock; it dies long before the fundamental.
    const float body = Phasor::Sine(c) * Pluck(t, 0.003, kDecay);
    const float knock = 0.35f * Phasor::Sine(4 * c) * Pluck(t, 0.002, 0.03);
    return n.level * (body + knock);
  });
}

void SoftPluck(Track& track, const Note& n) {
  constexpr double kRelease = 0.08;
  Phasor p;
  OnePoleLow tone;
  track.Write(n.start, n.length + TailOf(kRelease), n.pan, [&](double t) {
    const double c = p.Next(n.hz);
    const float tri = Phasor::Sine(c) + Phasor::Sine(2 * c) * 0.3f + Phasor::Sine(3 * c) * 0.12f;
    const float env = Adsr(t, 0.006, 0.12, 0.35f, kRelease, n.length);
    // The envelope multiplies the filter's output, so the filter's memory cannot smear the attack
    // or release.
    return n.level * env * tone.Process(tri, 2500);
  });
}

void Bass(Track& track, const Note& n) {
  constexpr double kRelease = 0.05;
  Phasor p;
  track.Write(n.start, n.length + TailOf(kRelease), n.pan, [&](double t) {
    const double c = p.Next(n.hz);
    const float tone = Phasor::Sine(c) + 0.25f * Phasor::Sine(2 * c);
    return n.level * tone * Adsr(t, 0.008, 0.25, 0.6f, kRelease, n.length);
  });
}

void Bell(Track& track, const Note& n) {
  constexpr double kDecay = 0.35;
  Phasor p;
  track.Write(n.start, TailOf(kDecay), n.pan, [&](double t) {
    const double c = p.Next(n.hz);
    const float ring = Phasor::Sine(c) * Pluck(t, 0.002, kDecay);
    // Each higher partial decays sooner, 0.35, 0.14 and 0.0525 s, so the tone mellows to a plain
    // sine as it rings.
    const float shine = 0.3f * Phasor::Sine(2 * c) * Pluck(t, 0.002, kDecay * 0.4);
    const float glint = 0.12f * Phasor::Sine(3 * c) * Pluck(t, 0.001, kDecay * 0.15);
    return n.level * (ring + shine + glint);
  });
}

void Brass(Track& track, const Note& n) {
  constexpr double kRelease = 0.12;
  constexpr int kHarmonics = 8;
  Phasor p;
  track.Write(n.start, n.length + TailOf(kRelease), n.pan, [&](double t) {
    const double c = p.Next(n.hz);
    // Brightness follows the attack: upper harmonics fade in over the first 60 ms.
    const double open = 1 - std::exp(-t / 0.06);
    float sum = 0;
    // The fundamental keeps full weight throughout. The second harmonic starts at 0.5 * exp(-1.4),
    // about 0.12, and grows towards 0.5 * exp(-0.4), about 0.34.
    for (int k = 1; k <= kHarmonics; ++k)
      sum += Phasor::Sine(k * c) / k * static_cast<float>(std::exp(-(k - 1) * (1.4 - open)));
    return n.level * 0.6f * sum * Adsr(t, 0.02, 0.2, 0.7f, kRelease, n.length);
  });
}

void Kick(Track& track, double start, float level) {
  constexpr double kDecay = 0.12;
  Phasor p;
  track.Write(start, TailOf(kDecay), 0, [&](double t) {
    // Falls from 133 Hz towards 48 Hz, passing 79 Hz at 35 ms; the phasor accumulates phase, so
    // the sweep has no jumps.
    const double hz = 48 + 85 * std::exp(-t / 0.035);
    return level * Phasor::Sine(p.Next(hz)) * Pluck(t, 0.002, kDecay);
  });
}

// Equal seeds repeat the same hiss exactly, so vary the seed between hits that should differ.
void Snare(Track& track, double start, float level, uint32_t seed) {
  constexpr double kDecay = 0.06;
  Noise noise(seed);
  Svf band;
  Phasor body;
  track.Write(start, TailOf(kDecay), 0, [&](double t) {
    const float hiss = band.Process(noise.Next(), 1700, 0.9).band;
    const float thump = 0.5f * Phasor::Sine(body.Next(185)) * Pluck(t, 0.001, 0.04);
    return level * (hiss * Pluck(t, 0.002, kDecay) + thump);
  });
}

void Shaker(Track& track, double start, float level, uint32_t seed) {
  constexpr double kDecay = 0.025;
  Noise noise(seed);
  Svf filter;
  track.Write(start, TailOf(kDecay), 0.25f, [&](double t) {
    const float hiss = filter.Process(noise.Next(), 7000, 0.7).high;
    return level * hiss * Pluck(t, 0.006, kDecay);
  });
}

void NoiseTick(Track& track, double start, double centreHz, double decay, float level, float pan,
               uint32_t seed) {
  Noise noise(seed);
  Svf band;
  track.Write(start, TailOf(decay), pan, [&](double t) {
    // The band output has a gain of q at its centre, so 2.5 both narrows the noise and lifts it
    // there.
    return level * band.Process(noise.Next(), centreHz, 2.5).band * Pluck(t, 0.0008, decay);
  });
}

}  // namespace synth
