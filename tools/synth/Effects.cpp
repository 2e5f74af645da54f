// The one-time sound effects. Everything here is kept soft for small ears: rounded attacks,
// short decays, no hard transients.
#include <cmath>

#include "Dsp.h"
#include "Instruments.h"
#include "Recipes.h"

namespace synth {
namespace {

// A sine whose pitch falls (or rises) exponentially from `from` towards `to`.
void Glide(Track& track, double start, double seconds, double from, double to, double tau,
           double decay, float level, float pan = 0) {
  Phasor p;
  track.Write(start, seconds, pan, [&](double t) {
    const double hz = to + (from - to) * std::exp(-t / tau);
    return level * Phasor::Sine(p.Next(hz)) * Pluck(t, 0.0015, decay);
  });
}

}  // namespace

void ComposeClick(Track& t) {
  Glide(t, 0, 0.08, 2100, 1300, 0.01, 0.012, 1);
  NoiseTick(t, 0, 3200, 0.004, 0.4f, 0, 11);
}

void ComposeWhoosh(Track& t) {
  Noise noise(21);
  Svf band;
  t.Write(0, 0.6, 0, [&](double s) {
    const double hump = Hump(s, 0.6, 0.4);
    // The band climbs and falls on a log scale, as air rushing past would.
    const double cutoff = 350 * std::pow(7.0, hump);
    return 2.5f * static_cast<float>(hump) * band.Process(noise.Next(), cutoff, 1.2).band;
  });
}

void ComposePop(Track& t) {
  Glide(t, 0, 0.22, 1100, 260, 0.025, 0.045, 1);
  Glide(t, 0.004, 0.2, 1650, 390, 0.02, 0.02, 0.3f);
  NoiseTick(t, 0, 1800, 0.003, 0.25f, 0, 31);
}

void ComposeScrew(Track& t) {
  constexpr int kTicks = 9;
  for (int i = 0; i < kTicks; ++i) {
    const double at = 0.02 + i * 0.072;
    const float pan = -0.3f + 0.6f * i / (kTicks - 1);
    NoiseTick(t, at, 2400 + 160 * i, 0.006, 0.9f, pan, 41 + i);
    Glide(t, at, 0.08, 1900 + 70 * i, 1600 + 70 * i, 0.01, 0.012, 0.35f, pan);
  }
  Phasor whirr;
  OnePoleLow soft;
  t.Write(0, 0.75, 0, [&](double s) {
    const double hz = 110 + 60 * s / 0.75;
    const double c = whirr.Next(hz);
    const float buzz = Phasor::Sine(c) + 0.4f * Phasor::Sine(2 * c) + 0.2f * Phasor::Sine(3 * c);
    return 0.2f * Hump(s, 0.75, 0.5) * soft.Process(buzz, 900);
  });
}

void ComposeCoin(Track& t) {
  // B5 then E6, the classic bright up-a-fourth chime; the first note is damped by the second.
  Bell(t, {0, 0.08, MidiToHz(83), 0.6f, -0.1f});
  Bell(t, {0.085, 0.6, MidiToHz(88), 0.9f, 0.1f});
  Bell(t, {0.085, 0.6, MidiToHz(100), 0.12f, 0.3f});
}

void ComposeCrash(Track& t) {
  Noise noise(51);
  Svf low;
  t.Write(0, 1.1, 0, [&](double s) {
    const double cutoff = 300 + 4500 * std::exp(-s / 0.12);
    return 0.9f * low.Process(noise.Next(), cutoff, 0.8).low * Pluck(s, 0.003, 0.22);
  });
  Glide(t, 0, 1.0, 95, 42, 0.08, 0.28, 0.9f);
  Noise scatter(52);
  for (int i = 0; i < 7; ++i) {
    const double at = 0.06 + 0.07 * i + scatter.Range(0, 0.04);
    const float pan = scatter.Range(-0.7f, 0.7f);
    NoiseTick(t, at, scatter.Range(1200, 3200), 0.015, 0.5f * std::pow(0.8f, i), pan, 60 + i);
  }
}

// The win fanfare.
void ComposeWin(Track& t) {
  // Ta-ta-ta taaa, twice rising, then the held chord with a cymbal-like shimmer.
  const int calls[][4] = {{67, 67, 67, 72}, {72, 72, 72, 76}};
  for (int phrase = 0; phrase < 2; ++phrase)
    for (int i = 0; i < 4; ++i) {
      const double at = phrase * 0.7 + i * 0.12;
      Brass(t, {at, i == 3 ? 0.32 : 0.09, MidiToHz(calls[phrase][i]), 0.5f, -0.2f});
      Brass(t, {at, i == 3 ? 0.32 : 0.09, MidiToHz(calls[phrase][i] - 5), 0.3f, 0.2f});
    }
  for (int i = 0; i < 10; ++i) Snare(t, 1.2 + i * 0.04, 0.08f + 0.02f * i, 900 + i);
  for (int midi : {60, 67, 72, 76, 79, 84})
    Brass(t, {1.6, 1.0, MidiToHz(midi), 0.35f, (midi - 72) / 16.f});
  Kick(t, 1.6, 0.6f);
  for (int i = 0; i < 4; ++i)
    Bell(t, {1.6 + i * 0.09, 0.4, MidiToHz(96 + (i % 2) * 3), 0.18f, 0.4f - 0.25f * i});
}

void ComposeSticker(Track& t) {
  // A springy pop, then a sparkling up-run.
  Glide(t, 0, 0.18, 300, 900, 0.005, 0.05, 0.8f);
  const int run[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i)
    Bell(t, {0.1 + i * 0.07, 0.3, MidiToHz(run[i]), 0.3f, -0.3f + 0.2f * i});
}

void ComposeFuel(Track& t) {
  const double starts[] = {0.0, 0.22, 0.44};
  const double lows[] = {170, 200, 185};
  for (int i = 0; i < 3; ++i) {
    // A bubble's resonance rises as it shrinks: a short upward sweep is the glug.
    Glide(t, starts[i], 0.3, lows[i], lows[i] * 2.6, 0.03, 0.06, 1);
    Glide(t, starts[i] + 0.05, 0.2, lows[i] * 1.9, lows[i] * 3.4, 0.02, 0.03, 0.35f);
  }
  Noise noise(71);
  Svf low;
  t.Write(0, 0.8, 0, [&](double s) {
    return 0.25f * Hump(s, 0.8, 0.3) * low.Process(noise.Next(), 500, 1.5).low;
  });
}

// Lifting a part: a quick upward slide with a wooden knock, a part leaving the table.
void ComposeTake(Track& t) {
  Glide(t, 0, 0.2, 330, 880, 0.05, 0.06, 1);
  Marimba(t, {0, 0.05, MidiToHz(79), 0.35f});
  NoiseTick(t, 0, 1500, 0.004, 0.3f, 0, 81);
}

// Setting a part down: a soft low thunk, then a light clack as it settles.
void ComposePlace(Track& t) {
  Glide(t, 0, 0.25, 240, 120, 0.04, 0.07, 1);
  Kick(t, 0, 0.45f);
  NoiseTick(t, 0.05, 2200, 0.005, 0.35f, 0.1f, 82);
}

// Throwing a part away: a falling whistle that ends in a soft rattle, like a part in a bin.
void ComposeDelete(Track& t) {
  Glide(t, 0, 0.35, 900, 180, 0.12, 0.12, 0.8f);
  Noise scatter(83);
  for (int i = 0; i < 5; ++i) {
    // Drawn one by one: every compiler then draws them in the same order (the pan first, as
    // the sounds have always had it), so the browser's bbsynth makes the desktop's samples.
    const float pan = scatter.Range(-0.4f, 0.4f);
    const float hz = scatter.Range(900, 1900);
    NoiseTick(t, 0.22 + 0.035 * i, hz, 0.01, 0.45f * std::pow(0.75f, i), pan, 84 + i);
  }
}

// Switching tables: two wooden taps, like a drawer bumping shut and another one opening.
void ComposeTableSwitch(Track& t) {
  Marimba(t, {0, 0.06, MidiToHz(67), 0.7f, -0.15f});
  Marimba(t, {0.11, 0.08, MidiToHz(74), 0.8f, 0.15f});
  NoiseTick(t, 0.0, 900, 0.006, 0.25f, -0.15f, 91);
  NoiseTick(t, 0.11, 1100, 0.006, 0.25f, 0.15f, 92);
}

// The table sliding up or down: a short, low rush of air.
void ComposeTableSlide(Track& t) {
  Noise noise(93);
  Svf band;
  t.Write(0, 0.45, 0, [&](double s) {
    const double hump = Hump(s, 0.45, 0.35);
    return 2.2f * static_cast<float>(hump) *
           band.Process(noise.Next(), 260 * std::pow(4.0, hump), 1.4).band;
  });
}

void ComposeLose(Track& t) {
  // A gentle falling "aww": three notes down, the last one sagging; never harsh.
  const int fall[] = {67, 64, 60};  // G4 E4 C4
  for (int i = 0; i < 3; ++i) Marimba(t, {0.22 * i, 0.2, MidiToHz(fall[i]), 0.7f});
  Glide(t, 0.66, 0.9, MidiToHz(60), MidiToHz(55), 0.35, 0.3, 0.6f);
  Glide(t, 0.66, 0.9, MidiToHz(67), MidiToHz(62), 0.35, 0.25, 0.2f);
}

void ComposeLowFuel(Track& t) {
  // Loops sample-exact: both beeps end well before the loop point.
  for (double at : {0.0, 0.5}) {
    Phasor p;
    t.Write(at, 0.18, 0,
            [&](double s) { return 0.8f * Phasor::Sine(p.Next(880)) * Hump(s, 0.18, 0.03); });
  }
}

void ComposeBurst(Track& t) {
  Noise noise(81);
  Svf band;
  t.Write(0, 0.5, 0, [&](double s) {
    const double cutoff = 600 + 3000 * std::exp(-s / 0.05);
    return 0.8f * band.Process(noise.Next(), cutoff, 0.9).low * Pluck(s, 0.002, 0.09);
  });
  Glide(t, 0, 0.4, 500, 140, 0.04, 0.08, 0.7f);
  for (int i = 0; i < 4; ++i) NoiseTick(t, 0.05 + 0.06 * i, 2000 + 300 * i, 0.01, 0.3f, 0, 90 + i);
}

void ComposeKnock(Track& t) {
  // A rubber ball's boing: a low thump with a short upward wobble.
  Glide(t, 0, 0.3, 180, 320, 0.05, 0.09, 1);
  Glide(t, 0.005, 0.2, 360, 640, 0.05, 0.05, 0.3f);
}

}  // namespace synth
