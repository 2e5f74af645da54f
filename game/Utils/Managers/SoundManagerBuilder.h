// Places a SoundManager in the scene being built: a "SoundManager" object with "Music" and
// "Effects" children carrying its two sources. The music loops at `musicVolume`, which the
// manager keeps as its start volume. When a manager is already registered the new one
// removes itself at the end of the frame, so the returned object must not be kept.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

constexpr float kDefaultMusicVolume = 0.6f;

eng::Object* BuildSoundManager(eng::World& world, eng::AudioClipPtr clickClip,
                               float musicVolume = kDefaultMusicVolume);
