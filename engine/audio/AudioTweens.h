// Tweens of an AudioSource's volume and pitch over `duration` seconds of game time, with the
// tween library's default easing. The source is the tween's target, so KillTweensOf(&source)
// stops them and they end quietly when the source is destroyed.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

namespace eng {

Tween DOFade(AudioSource& source, float to, float duration);
Tween DOPitch(AudioSource& source, float to, float duration);

}  // namespace eng
