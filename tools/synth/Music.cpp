// The loops. Both are exactly periodic: the menu tune's notes wrap round the track's end,
// and the engine hum is built only from frequencies that complete whole cycles in its length.
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Instruments.h"
#include "Recipes.h"

namespace synth {
namespace {

constexpr double kBeat = 60.0 / 128;
constexpr double kStep = kBeat / 2;  // the tune is written in eighth notes
constexpr int kStepsPerBar = 8;
constexpr int kBars = 8;

// One token per eighth: a note name starts a note, "-" holds it, "." rests; "|" is a bar line.
std::vector<Note> ParseLine(const std::string& line, float level, int octaveShift) {
  std::vector<Note> notes;
  std::istringstream in(line);
  std::string token;
  int step = 0;
  while (in >> token) {
    if (token == "|") continue;
    if (token == "-" && !notes.empty()) {
      notes.back().length += kStep;
    } else if (const int midi = NoteNumber(token); midi >= 0) {
      notes.push_back({step * kStep, kStep * 0.9, MidiToHz(midi + 12 * octaveShift), level});
    }
    ++step;
  }
  return notes;
}

const char* const kMelody =
    "E5 - G5 - C6 - G5 - | A5 - G5 E5 C5 - E5 - | F5 - A5 - C6 - A5 - | G5 - - - D5 - . . | "
    "E5 G5 C6 G5 E5 - C5 - | A4 C5 E5 A5 G5 - E5 - | F5 E5 D5 C5 A4 - C5 - | D5 - G5 - B4 - D5 . ";

struct Chord {
  int root;  // MIDI note of the bass root
  std::array<int, 3> tones;
};
// I - vi - IV - V twice, in C major.
constexpr std::array<Chord, 4> kChords = {{
    {36, {60, 64, 67}},  // C
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {43, {55, 59, 62}},  // G
}};

void AddBass(Track& t, int bar, const Chord& chord) {
  // Root, fifth and octave bounce: the steps of the bar each note falls on.
  const std::array<std::pair<int, int>, 5> pattern = {{{0, 0}, {3, 7}, {4, 0}, {6, 12}, {7, 7}}};
  for (auto [step, interval] : pattern) {
    const double at = (bar * kStepsPerBar + step) * kStep;
    const double length = (step == 0 || step == 4) ? kStep * 1.8 : kStep * 0.8;
    Bass(t, {at, length, MidiToHz(chord.root + interval), 0.55f});
  }
}

void AddComp(Track& t, int bar, const Chord& chord) {
  for (int beat : {1, 3}) {
    const double at = bar * 4 * kBeat + beat * kBeat;
    for (size_t i = 0; i < chord.tones.size(); ++i) {
      const float pan = -0.35f + 0.35f * static_cast<float>(i);
      // A slight strum: each string a few milliseconds after the last.
      SoftPluck(t, {at + 0.008 * i, kBeat * 0.6, MidiToHz(chord.tones[i]), 0.16f, pan});
    }
  }
}

void AddDrums(Track& t, int bar) {
  for (int step = 0; step < kStepsPerBar; ++step) {
    const double at = (bar * kStepsPerBar + step) * kStep;
    const uint32_t seed = static_cast<uint32_t>(100 + bar * kStepsPerBar + step);
    if (step == 0 || step == 4) Kick(t, at, 0.6f);
    if (step == 2 || step == 6) Snare(t, at, 0.22f, seed);
    Shaker(t, at, step % 2 ? 0.16f : 0.08f, seed + 1000);
  }
}

}  // namespace

void ComposeMenuLoop(Track& t) {
  for (Note n : ParseLine(kMelody, 0.5f, 0)) {
    n.pan = 0.1f;
    Marimba(t, n);
  }
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar % kChords.size()];
    AddBass(t, bar, chord);
    AddComp(t, bar, chord);
    AddDrums(t, bar);
  }
}

void ComposeEngineLoop(Track& t) {
  // 1.5 s holds 45 cycles of the 30 Hz firing rate, so every harmonic of it closes the loop.
  constexpr double kFiring = 30;
  constexpr int kHarmonics = 14;
  constexpr double kWobble = 4.0 / 3;  // two slow swells per loop
  Noise phases(81);
  std::array<double, kHarmonics + 1> offset{};
  for (double& o : offset) o = phases.Range(0, 1);

  // Rumble: the filter first runs one lap of the noise unheard, so it enters the heard lap in
  // the state it leaves it in and the rumble is periodic too.
  std::vector<float> raw(t.frames());
  Noise noise(82);
  for (float& r : raw) r = noise.Next();
  OnePoleLow low;
  for (float r : raw) low.Process(r, 260);
  std::vector<float> rumble(t.frames());
  for (int i = 0; i < t.frames(); ++i) rumble[i] = low.Process(raw[i], 260);

  for (int i = 0; i < t.frames(); ++i) {
    const double s = static_cast<double>(i) / kSampleRate;
    float hum = 0;
    for (int k = 1; k <= kHarmonics; ++k) {
      // Strongest at the second and third harmonic (60-90 Hz), falling off above.
      const double weight = k / (1.0 + 0.12 * k * k * k);
      hum += static_cast<float>(weight) * Phasor::Sine(k * kFiring * s + offset[k]);
    }
    const float swell = 0.85f + 0.15f * Phasor::Sine(kWobble * s);
    t.Add(i, swell * (hum + 2.5f * rumble[i]));
  }
}

}  // namespace synth
