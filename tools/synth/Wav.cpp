/*
 * Writes the header, then interleaved left and right samples, every number passing through Put.
 * Sizes are computed from the frame count first, so nothing is patched afterwards.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {
namespace {

void Put(std::ofstream& out, uint32_t value, int bytes) {
  // Low byte first, as WAV requires, whatever the host's byte order: 0x1234 in two bytes gives 34
  // 12.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

int16_t ToPcm(float v) {
  // Clamping first makes loud peaks clip; unclamped, 1.5 would give 49151, beyond int16_t.
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767));
}

}  // namespace

bool WriteWav(const std::string& path, const Track& track) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  constexpr int kChannels = 2, kBytesPerSample = 2;
  const uint32_t dataBytes = static_cast<uint32_t>(track.frames()) * kChannels * kBytesPerSample;
  out.write("RIFF", 4);
  // The 36 header bytes after this field: 4 + 24 + 8.
  Put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);  // size of the format chunk
  Put(out, 1, 2);   // PCM
  Put(out, kChannels, 2);
  Put(out, kSampleRate, 4);
  Put(out, kSampleRate * kChannels * kBytesPerSample, 4);
  Put(out, kChannels * kBytesPerSample, 2);
  Put(out, 8 * kBytesPerSample, 2);
  out.write("data", 4);
  Put(out, dataBytes, 4);
  for (int i = 0; i < track.frames(); ++i) {
    Put(out, static_cast<uint16_t>(ToPcm(track.left(i))), 2);
    Put(out, static_cast<uint16_t>(ToPcm(track.right(i))), 2);
  }
  return static_cast<bool>(out);
}

}  // namespace synth
