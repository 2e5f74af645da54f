#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::string ClipNameOf(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

// The game's own sounds are 16-bit at the mixer's rate and channels: turned into floats in one
// pass, as SDL's converter would (x / 32768), without its two buffers of the converted size:
// the menu music alone is 6 MB of floats, made while the first screen waits for it.
bool FromMatchingS16(const SDL_AudioSpec& source, const Uint8* data, Uint32 bytes,
                     std::vector<float>& out) {
  if (source.format != AUDIO_S16SYS || source.channels != AudioClip::kChannels ||
      source.freq != AudioClip::kSampleRate)
    return false;
  out.resize(bytes / sizeof(Sint16));
  for (size_t i = 0; i < out.size(); ++i) {
    Sint16 sample;
    std::memcpy(&sample, data + i * sizeof(Sint16), sizeof sample);
    out[i] = float(sample) * (1.f / 32768.f);
  }
  return true;
}

bool ConvertToMixerFormat(const SDL_AudioSpec& source, const Uint8* data, Uint32 bytes,
                          std::vector<float>& out) {
  if (FromMatchingS16(source, data, bytes, out)) return true;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS,
                        AudioClip::kChannels, AudioClip::kSampleRate) < 0)
    return false;
  std::vector<Uint8> work(static_cast<size_t>(bytes) * cvt.len_mult);
  std::memcpy(work.data(), data, bytes);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
  const int converted = cvt.needed ? cvt.len_cvt : cvt.len;
  out.resize(converted / sizeof(float));
  std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
  return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleaved)
    : name_(std::move(name)), samples_(std::move(interleaved)) {
  samples_.resize(samples_.size() / kChannels * kChannels);
  frames_ = static_cast<int>(samples_.size() / kChannels);
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec loaded;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &loaded, &data, &bytes)) {
    Log::Error("AudioClip: cannot load " + path + ": " + SDL_GetError());
    return nullptr;
  }
  std::vector<float> samples;
  const bool ok = ConvertToMixerFormat(loaded, data, bytes, samples);
  SDL_FreeWAV(data);
  if (!ok) {
    Log::Error("AudioClip: cannot convert " + path + ": " + SDL_GetError());
    return nullptr;
  }
  return std::make_shared<AudioClip>(ClipNameOf(path), std::move(samples));
}

}  // namespace eng
