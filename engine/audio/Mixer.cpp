#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Below the knee the signal passes untouched; above it a tanh curve bends it towards 1 with
// a matching slope at the knee, so limiting adds no edge of its own.
constexpr float kKnee = 0.8f;

float SoftLimit(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -bent : bent;
}

float TargetGain(const GroupParams& params, float volumeScale) {
  return params.mute ? 0.f : std::max(0.f, params.volume * volumeScale);
}

}  // namespace

GroupId Mixer::AddGroup() {
  groups_.push_back({nextGroup_, {}});
  return nextGroup_++;
}

void Mixer::RemoveGroup(GroupId group) {
  StopGroup(group);
  std::erase_if(groups_, [group](const Group& g) { return g.id == group; });
}

void Mixer::SetGroup(GroupId group, const GroupParams& params) {
  for (Group& g : groups_)
    if (g.id == group) g.params = params;
}

const Mixer::Group* Mixer::FindGroup(GroupId id) const {
  for (const Group& g : groups_)
    if (g.id == id) return &g;
  return nullptr;
}

Mixer::Voice* Mixer::FindVoice(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::FindVoice(VoiceId id) const {
  return const_cast<Mixer*>(this)->FindVoice(id);
}

VoiceId Mixer::Play(GroupId group, AudioClipPtr clip, float volumeScale, bool loop) {
  if (!clip || clip->frames() == 0 || !FindGroup(group)) return 0;
  Voice v{nextVoice_++, group, std::move(clip)};
  v.volumeScale = volumeScale;
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

int Mixer::VoicesOf(const AudioClip* clip) const {
  int n = 0;
  for (const Voice& v : voices_) n += v.clip.get() == clip;
  return n;
}

void Mixer::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::StopGroup(GroupId group) {
  std::erase_if(voices_, [group](const Voice& v) { return v.group == group; });
}

void Mixer::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = FindVoice(voice)) v->loop = loop;
}

void Mixer::SetVoicePaused(VoiceId voice, bool paused) {
  if (Voice* v = FindVoice(voice)) v->paused = paused;
}

bool Mixer::IsActive(VoiceId voice) const {
  return voice != 0 && FindVoice(voice) != nullptr;
}

double Mixer::Position(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v ? v->position / AudioClip::kSampleRate : 0.0;
}

const AudioClip* Mixer::ClipOf(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v ? v->clip.get() : nullptr;
}

bool Mixer::Advance(Voice& voice, double frames) {
  const double length = voice.clip->frames();
  voice.position += frames;
  if (voice.position < length) return true;
  if (!voice.loop) return false;
  voice.position = std::fmod(voice.position, length);
  return true;
}

bool Mixer::MixVoice(Voice& voice, const GroupParams& params, float* out, int frames) {
  const float target = TargetGain(params, voice.volumeScale);
  // A voice starts at its gain (the clip carries its own attack); later changes glide over
  // one block so that volume steps and mute toggles do not click.
  const float from = voice.gain < 0 ? target : voice.gain;
  voice.gain = target;
  const double step = std::max(0.f, params.pitch);
  if (from == 0 && target == 0) return Advance(voice, step * frames);

  if (step == 1 && voice.position == std::floor(voice.position))
    return MixUnpitched(voice, from, target, out, frames);
  return MixPitched(voice, step, from, target, out, frames);
}

// The position runs in 32.32 fixed point through the block: whole samples and the fraction
// come out of it without a float-to-integer conversion per sample.
bool Mixer::MixPitched(Voice& voice, double step, float from, float target, float* out,
                       int frames) {
  constexpr double kOne = 4294967296.0;
  const float* data = voice.clip->samples();
  const int length = voice.clip->frames();
  const uint64_t end = static_cast<uint64_t>(length) << 32;
  const uint64_t advance = static_cast<uint64_t>(step * kOne + 0.5);
  uint64_t position = static_cast<uint64_t>(voice.position * kOne);
  for (int i = 0; i < frames; ++i) {
    const int index = static_cast<int>(position >> 32);
    const float frac = static_cast<float>(static_cast<uint32_t>(position)) * (1.0f / 4294967296.0f);
    int next = index + 1;
    if (next >= length) next = voice.loop ? 0 : index;
    const float gain =
        from == target ? target : from + (target - from) * (static_cast<float>(i + 1) / frames);
    const float* a = data + index * 2;
    const float* b = data + next * 2;
    out[i * 2] += gain * (a[0] + (b[0] - a[0]) * frac);
    out[i * 2 + 1] += gain * (a[1] + (b[1] - a[1]) * frac);
    position += advance;
    if (position < end) continue;
    if (!voice.loop) {
      voice.position = static_cast<double>(position) / kOne;
      return false;
    }
    position %= end;
  }
  voice.position = static_cast<double>(position) / kOne;
  return true;
}

// Music and most effects play at their own pitch: whole samples, no blending between two, and
// the clip's end checked once per run instead of once per sample.
bool Mixer::MixUnpitched(Voice& voice, float from, float target, float* out, int frames) {
  const float* data = voice.clip->samples();
  const int length = voice.clip->frames();
  int index = static_cast<int>(voice.position);
  for (int i = 0; i < frames;) {
    const int end = i + std::min(frames - i, length - index);
    if (from == target) {
      for (; i < end; ++i, ++index) {
        out[i * 2] += target * data[index * 2];
        out[i * 2 + 1] += target * data[index * 2 + 1];
      }
    } else {
      for (; i < end; ++i, ++index) {
        const float gain = from + (target - from) * (static_cast<float>(i + 1) / frames);
        out[i * 2] += gain * data[index * 2];
        out[i * 2 + 1] += gain * data[index * 2 + 1];
      }
    }
    if (index < length) continue;
    if (!voice.loop) {
      voice.position = index;
      return false;
    }
    index = 0;
  }
  voice.position = index;
  return true;
}

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + frames * AudioClip::kChannels, 0.f);
  if (paused_ || frames <= 0) return;
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    const Group* g = FindGroup(v.group);
    const bool alive = v.paused || (g && MixVoice(v, g->params, out, frames));
    if (alive) {
      ++i;
    } else {
      voices_[i] = std::move(voices_.back());
      voices_.pop_back();
    }
  }
  // Most blocks stay below the knee: one pass finds that out, and the limiter is skipped.
  const int samples = frames * AudioClip::kChannels;
  const float volume = masterVolume_;
  int loud = 0;  // a count, not a running maximum, so that the pass vectorizes
  for (int i = 0; i < samples; ++i) {
    out[i] *= volume;
    loud += std::fabs(out[i]) > kKnee;
  }
  if (loud == 0) return;
  for (int i = 0; i < samples; ++i) out[i] = SoftLimit(out[i]);
}

}  // namespace eng
