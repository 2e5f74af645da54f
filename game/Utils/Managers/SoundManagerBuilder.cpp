/*
 * Assembles a sound manager with two child audio sources, one for music and one for effects, and
 * wakes it once everything is wired.
 */
#include "Utils/Managers/SoundManagerBuilder.h"

#include "Utils/Managers/SoundManager.h"
#include "engine/audio/AudioSource.h"

eng::Object* BuildSoundManager(eng::World& world, eng::AudioClipPtr clickClip, float musicVolume) {
  eng::Object* root = world.CreateObject("SoundManager");
  // Inactive while it is assembled: the manager reads its music volume when it wakes.
  root->SetActive(false);
  auto* music = world.CreateObject("Music", &root->transform())->AddComponent<eng::AudioSource>();
  music->loop = true;
  music->volume = musicVolume;
  auto* effects =
      world.CreateObject("Effects", &root->transform())->AddComponent<eng::AudioSource>();

  auto* manager = root->AddComponent<SoundManager>();
  manager->_musicSource = music;
  manager->_effectsSource = effects;
  manager->_clickClip = std::move(clickClip);
  // The manager wakes here; if it is the first, it records the volume set above, 0.6 by default.
  root->SetActive(true);
  return root;
}
