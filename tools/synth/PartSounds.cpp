// The garage's part sounds: one take and one place sound per kind of part, and a few that
// belong to one part or head only. Takes rise (the part comes up into the hand), places fall
// and land; heavier kinds sit lower.
#include <cmath>

#include "Dsp.h"
#include "Instruments.h"
#include "Recipes.h"

namespace synth {
namespace {

// A sine whose pitch moves exponentially from `from` towards `to`, plucked.
void Sweep(Track& track, double start, double seconds, double from, double to, double tau,
           double decay, float level, float pan = 0) {
  Phasor p;
  track.Write(start, seconds, pan, [&](double t) {
    const double hz = to + (from - to) * std::exp(-t / tau);
    return level * Phasor::Sine(p.Next(hz)) * Pluck(t, 0.002, decay);
  });
}

// A soft landing: a low thump with a little noise on top.
void Thump(Track& track, double start, double hz, float level, uint32_t seed) {
  Sweep(track, start, 0.3, hz * 2.2, hz, 0.02, 0.07, level);
  NoiseTick(track, start, 900 + hz * 4, 0.01, 0.35f * level, 0, seed);
}

// A buzzy tone through a low-pass, for motors and horns.
void Buzz(Track& track, double start, double seconds, double fromHz, double toHz, double cutoff,
          float level, double peakAt) {
  Phasor p;
  OnePoleLow soft;
  track.Write(start, seconds, 0, [&](double t) {
    const double hz = fromHz + (toHz - fromHz) * t / seconds;
    const double c = p.Next(hz);
    const float tone = Phasor::Sine(c) + 0.5f * Phasor::Sine(2 * c) + 0.3f * Phasor::Sine(3 * c) +
                       0.15f * Phasor::Sine(4 * c);
    return level * Hump(t, seconds, peakAt) * soft.Process(tone, cutoff);
  });
}

}  // namespace

void ComposeTakeBody(Track& t) {
  Sweep(t, 0, 0.3, 220, 520, 0.08, 0.1, 1);
  Sweep(t, 0.01, 0.25, 330, 780, 0.08, 0.06, 0.3f);
}

void ComposePlaceBody(Track& t) {
  Thump(t, 0, 70, 1, 81);
  NoiseTick(t, 0.09, 2600, 0.006, 0.4f, 0.2f, 82);
  NoiseTick(t, 0.16, 2900, 0.006, 0.3f, -0.2f, 83);
}

void ComposeTakeEngine(Track& t) {
  Buzz(t, 0, 0.45, 70, 150, 700, 1, 0.6);
}

void ComposePlaceEngine(Track& t) {
  Thump(t, 0, 85, 0.8f, 84);
  Buzz(t, 0.05, 0.5, 140, 60, 600, 0.7f, 0.25);
}

void ComposeTakeWheel(Track& t) {
  // A springy boing: the pitch wobbles as it rises.
  Phasor p;
  t.Write(0, 0.4, 0, [&](double s) {
    const double hz = 300 + 250 * s / 0.4 + 60 * std::sin(2 * M_PI * 14 * s);
    return Phasor::Sine(p.Next(hz)) * Pluck(s, 0.003, 0.12);
  });
}

void ComposePlaceWheel(Track& t) {
  Thump(t, 0, 95, 1, 85);
  Thump(t, 0.14, 120, 0.45f, 86);
}

void ComposeTakeSmall(Track& t) {
  Sweep(t, 0, 0.18, 900, 1500, 0.03, 0.05, 1);
  Bell(t, {0.03, 0.08, MidiToHz(88), 0.25f, 0.2f});
}

void ComposePlaceSmall(Track& t) {
  NoiseTick(t, 0, 2200, 0.008, 0.8f, -0.1f, 87);
  Sweep(t, 0, 0.15, 1400, 800, 0.02, 0.03, 0.6f);
  NoiseTick(t, 0.08, 2600, 0.006, 0.5f, 0.1f, 88);
}

void ComposeHonk(Track& t) {
  Buzz(t, 0, 0.22, 330, 320, 1400, 1, 0.3);
  Buzz(t, 0.26, 0.3, 330, 315, 1400, 1, 0.3);
}

void ComposeSqueak(Track& t) {
  Phasor p;
  t.Write(0, 0.3, 0, [&](double s) {
    const double hz = 1300 + 900 * std::sin(M_PI * s / 0.3);
    return Hump(s, 0.3, 0.3) * (Phasor::Sine(p.Next(hz)) * 0.8f);
  });
}

void ComposeWhirr(Track& t) {
  Noise noise(89);
  Svf band;
  t.Write(0, 0.7, 0, [&](double s) {
    const float flutter = 0.6f + 0.4f * std::sin(2 * M_PI * (18 + 20 * s) * s);
    const double cutoff = 500 + 900 * s;
    return 2.2f * Hump(s, 0.7, 0.5) * flutter * band.Process(noise.Next(), cutoff, 2).band;
  });
}

void ComposeMeow(Track& t) {
  Phasor p;
  t.Write(0, 0.5, 0, [&](double s) {
    const double hz = 520 + 260 * std::sin(M_PI * s / 0.5) - 120 * s;
    const double c = p.Next(hz);
    return Hump(s, 0.5, 0.35) * (Phasor::Sine(c) + 0.35f * Phasor::Sine(2 * c));
  });
}

void ComposeBoop(Track& t) {
  Sweep(t, 0, 0.15, 500, 700, 0.05, 0.05, 0.8f);
  Sweep(t, 0.12, 0.25, 700, 1000, 0.05, 0.08, 1);
}

}  // namespace synth
