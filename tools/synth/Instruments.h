// Instruments: each writes one sound event into a track, tail included. Levels are linear
// before the recipe's final normalisation; pan -1 (left) .. 1 (right).
#pragma once

#include <cstdint>

#include "Track.h"

namespace synth {

struct Note {
  double start;   // seconds
  double length;  // seconds the note is held; the instrument's tail rings on after it
  double hz;
  float level = 1;
  float pan = 0;
};

void Marimba(Track& track, const Note& note);    // woody, quick decay: tunes
void SoftPluck(Track& track, const Note& note);  // mellow chord strum
void Bass(Track& track, const Note& note);       // round sine bass
void Bell(Track& track, const Note& note);       // bright, long ring: chimes and sparkles
void Brass(Track& track, const Note& note);      // warm horn whose tone opens on the attack

void Kick(Track& track, double start, float level);
void Snare(Track& track, double start, float level, uint32_t seed);
void Shaker(Track& track, double start, float level, uint32_t seed);
// A short band of noise, the grain of ticks, clicks and clatter.
void NoiseTick(Track& track, double start, double centreHz, double decay, float level, float pan,
               uint32_t seed);

}  // namespace synth
