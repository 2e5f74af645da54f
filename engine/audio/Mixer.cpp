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

  const float* data = voice.clip->samples();
  const int length = voice.clip->frames();
  for (int i = 0; i < frames; ++i) {
    const int index = static_cast<int>(voice.position);
    const float frac = static_cast<float>(voice.position - index);
    int next = index + 1;
    if (next >= length) next = voice.loop ? 0 : index;
    const float gain = from + (target - from) * (static_cast<float>(i + 1) / frames);
    for (int c = 0; c < AudioClip::kChannels; ++c) {
      const float a = data[index * 2 + c];
      const float b = data[next * 2 + c];
      out[i * 2 + c] += gain * (a + (b - a) * frac);
    }
    if (!Advance(voice, step)) return false;
  }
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
  for (int i = 0; i < frames * AudioClip::kChannels; ++i)
    out[i] = SoftLimit(out[i] * masterVolume_);
}

}  // namespace eng
