// Writes a track as a 16-bit PCM stereo WAV at the track's 48 kHz.
#pragma once

#include <string>

#include "Track.h"

namespace synth {

bool WriteWav(const std::string& path,
              const Track& track);  // false when the file cannot be written

}  // namespace synth
