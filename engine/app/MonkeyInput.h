// MonkeyInput: random play for soak runs (--monkey SEED). From a seed it makes a timeline of
// gestures over the whole screen, one after another with short pauses: taps, drags, quick
// swipes, two-finger pinches (spreading or closing) and key presses (arrows, space, return
// and the letter keys the game reads; never the back or escape key, which end the run). The
// same seed, duration and screen size give the same timeline on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/InputScript.h"

namespace eng {

// Events from time 0 up to `seconds`, sorted by time, in screen pixels (origin bottom left).
std::vector<ScriptEvent> MonkeyInput(std::uint64_t seed, double seconds, int width, int height);

}  // namespace eng
