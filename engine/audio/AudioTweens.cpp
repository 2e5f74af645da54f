/*
 * Builds tweens that read and write one float field of an AudioSource, chosen by a member pointer.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/core/World.h"

namespace eng {
namespace {

Tween TweenField(AudioSource& source, float AudioSource::*field, float to, float duration) {
  if (World* world = World::Current()) EnsureTweens(*world);
  // The lambdas hold a Ref, not a bare reference, and test it on each use because the source may
  // be destroyed mid-tween.
  Ref<AudioSource> ref = &source;
  auto get = [ref, field] { return ref ? (*ref).*field : 0.f; };
  auto set = [ref, field](float v) {
    if (ref) (*ref).*field = v;
  };
  return To(get, set, to, duration).SetTarget(&source);
}

}  // namespace

Tween DOFade(AudioSource& source, float to, float duration) {
  return TweenField(source, &AudioSource::volume, to, duration);
}

Tween DOPitch(AudioSource& source, float to, float duration) {
  return TweenField(source, &AudioSource::pitch, to, duration);
}

}  // namespace eng
