// One loop per road, each 8 bars of 4/4 in its road's mood, all exactly periodic (every note
// still ringing at the end wraps round to the start):
//   meadow  bright and bouncy, marimba over a skipping bass, C major, 120 bpm;
//   desert  slow and dusty, plucked in D minor (a harmonic-minor turn), a camel's shuffle;
//   snow    soft bells over a rocking bass, F major, 96 bpm, brushes only;
//   jungle  quick marimba on rolling toms and shakers, A minor pentatonic, 128 bpm;
//   moon    floating bells and a slow deep bass, D dorian, 80 bpm, no drums but a heartbeat.
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Instruments.h"
#include "Recipes.h"

namespace synth {
namespace {

constexpr int kBars = 8, kStepsPerBar = 8;

struct Chord {
  int root;  // MIDI note of the bass root
  std::array<int, 3> tones;
};

enum class Lead { Marimba, Bell, Pluck };
enum class Beat { Bouncy, Shuffle, Brushes, Toms, Heartbeat };

struct Tune {
  double bpm;
  const char* melody;  // one token per eighth: a note, "-" holds, "." rests, "|" bar line
  std::array<Chord, 4> chords;
  Lead lead;
  Beat beat;
  float bassLevel;
};

double Step(const Tune& tune) {
  return 60.0 / tune.bpm / 2;
}

void PlayLead(Track& t, const Tune& tune) {
  const double step = Step(tune);
  std::istringstream in(tune.melody);
  std::string token;
  int at = 0;
  std::vector<Note> notes;
  while (in >> token) {
    if (token == "|") continue;
    if (token == "-" && !notes.empty())
      notes.back().length += step;
    else if (const int midi = NoteNumber(token); midi >= 0)
      notes.push_back({at * step, step * 0.9, MidiToHz(midi), 0.5f, 0.1f});
    ++at;
  }
  for (const Note& n : notes) switch (tune.lead) {
      case Lead::Marimba:
        Marimba(t, n);
        break;
      case Lead::Bell:
        Bell(t, {n.start, n.length, n.hz, 0.32f, n.pan});
        break;
      case Lead::Pluck:
        SoftPluck(t, {n.start, n.length, n.hz, 0.45f, n.pan});
        break;
    }
}

void PlayHarmony(Track& t, const Tune& tune) {
  const double step = Step(tune), beat = 2 * step;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = tune.chords[size_t(bar) % tune.chords.size()];
    const double barStart = bar * kStepsPerBar * step;
    // Root on one, fifth on three; the chord on two and four, a little strummed.
    Bass(t, {barStart, beat * 1.6, MidiToHz(chord.root), tune.bassLevel});
    Bass(t, {barStart + 2 * beat, beat * 1.6, MidiToHz(chord.root + 7), tune.bassLevel * 0.8f});
    for (int b : {1, 3})
      for (size_t i = 0; i < chord.tones.size(); ++i)
        SoftPluck(t, {barStart + b * beat + 0.01 * double(i), beat * 0.6, MidiToHz(chord.tones[i]),
                      0.13f, -0.35f + 0.35f * float(i)});
  }
}

void PlayBeat(Track& t, const Tune& tune, uint32_t seed) {
  const double step = Step(tune);
  for (int bar = 0; bar < kBars; ++bar)
    for (int s = 0; s < kStepsPerBar; ++s) {
      const double at = (bar * kStepsPerBar + s) * step;
      const uint32_t n = seed + uint32_t(bar * kStepsPerBar + s);
      switch (tune.beat) {
        case Beat::Bouncy:
          if (s % 4 == 0) Kick(t, at, 0.55f);
          if (s % 4 == 2) Snare(t, at, 0.2f, n);
          Shaker(t, at, s % 2 ? 0.14f : 0.07f, n + 500);
          break;
        case Beat::Shuffle:
          if (s == 0 || s == 5) Kick(t, at, 0.45f);
          if (s == 4) Snare(t, at, 0.12f, n);
          if (s % 2 == 0 || s == 3 || s == 7) Shaker(t, at, 0.1f, n + 500);
          break;
        case Beat::Brushes:
          if (s == 0) Kick(t, at, 0.3f);
          Shaker(t, at, s % 2 ? 0.06f : 0.1f, n + 500);
          break;
        case Beat::Toms:
          if (s == 0 || s == 3 || s == 6) Kick(t, at, 0.5f);
          if (s == 4) Snare(t, at, 0.18f, n);
          Shaker(t, at, 0.12f, n + 500);
          if (s == 7) NoiseTick(t, at, 900, 0.04, 0.15f, 0.4f, n + 900);
          break;
        case Beat::Heartbeat:
          if (s == 0) Kick(t, at, 0.35f);
          if (s == 1) Kick(t, at, 0.2f);
          break;
      }
    }
}

void Compose(Track& t, const Tune& tune, uint32_t seed) {
  PlayLead(t, tune);
  PlayHarmony(t, tune);
  PlayBeat(t, tune, seed);
}

}  // namespace

double RoadTuneSeconds(double bpm) {
  return kBars * 4 * 60.0 / bpm;
}

void ComposeMeadowLoop(Track& t) {
  static const Tune tune{
      120,
      "C5 - E5 G5 A5 G5 E5 - | F5 - A5 - G5 - E5 - | D5 E5 F5 - E5 D5 C5 - | D5 - G4 - B4 - D5 - | "
      "E5 G5 C6 - B5 A5 G5 - | A5 - F5 - E5 - C5 - | D5 F5 E5 D5 C5 - A4 - | B4 - D5 - G5 - . . ",
      {{{36, {60, 64, 67}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {43, {55, 59, 62}}}},
      Lead::Marimba,
      Beat::Bouncy,
      0.55f};
  Compose(t, tune, 300);
}

void ComposeDesertLoop(Track& t) {
  static const Tune tune{
      96,
      "D5 - - E5 F5 - E5 D5 | C#5 - - - A4 - . . | D5 - F5 - A5 - G5 F5 | E5 - - - . . . . | "
      "F5 - - G5 A5 - Bb5 A5 | G5 - F5 - E5 - . . | F5 E5 D5 - C#5 - E5 - | D5 - - - . . . . ",
      {{{38, {57, 62, 65}}, {45, {57, 61, 64}}, {46, {58, 62, 65}}, {45, {57, 61, 64}}}},
      Lead::Pluck,
      Beat::Shuffle,
      0.6f};
  Compose(t, tune, 400);
}

void ComposeSnowLoop(Track& t) {
  static const Tune tune{
      96,
      "A5 - - - C6 - A5 - | G5 - - - F5 - - - | Bb5 - - - A5 - G5 - | A5 - - - . . . . | "
      "F5 - A5 - C6 - - - | D6 - C6 - Bb5 - - - | A5 - G5 - F5 - E5 - | F5 - - - . . . . ",
      {{{41, {57, 60, 65}}, {36, {55, 60, 64}}, {46, {58, 62, 65}}, {36, {55, 60, 64}}}},
      Lead::Bell,
      Beat::Brushes,
      0.5f};
  Compose(t, tune, 500);
}

void ComposeJungleLoop(Track& t) {
  static const Tune tune{
      128,
      "A5 C6 A5 G5 E5 - G5 - | A5 - C6 - D6 - C6 A5 | G5 E5 D5 - E5 G5 A5 - | E5 - D5 - C5 - D5 - "
      "| "
      "A5 C6 D6 - C6 A5 G5 - | A5 - G5 E5 D5 - E5 - | G5 A5 G5 E5 D5 - C5 - | D5 - E5 - A4 - . . ",
      {{{45, {57, 60, 64}}, {43, {55, 59, 62}}, {41, {57, 60, 65}}, {40, {55, 59, 64}}}},
      Lead::Marimba,
      Beat::Toms,
      0.55f};
  Compose(t, tune, 600);
}

void ComposeMoonLoop(Track& t) {
  static const Tune tune{
      80,
      "D5 - - - A5 - - - | G5 - F5 - E5 - - - | F5 - - - C6 - - - | B5 - - - A5 - - - | "
      "D6 - - - A5 - - - | C6 - B5 - G5 - - - | F5 - E5 - D5 - - - | E5 - - - . . . . ",
      {{{38, {57, 62, 65}}, {43, {55, 59, 62}}, {41, {57, 60, 65}}, {45, {57, 60, 64}}}},
      Lead::Bell,
      Beat::Heartbeat,
      0.45f};
  Compose(t, tune, 700);
}

}  // namespace synth
