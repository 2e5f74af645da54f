/*
 * Runs the start-up step that scene controllers share; the volume step is skipped while no
 * SoundManager is registered.
 */
#include "Scripts/Scenes/SceneManager.h"

#include "Utils/Managers/SoundManager.h"
#include "engine/input/Input.h"

namespace Scenes {

void SceneManager::Start() {
  eng::Input::SetMultiTouchEnabled(false);
  SoundManager::PlayBackground(backgroundMusic);
  if (SoundManager::Instance) SoundManager::Instance->VolumeToStart();
}

}  // namespace Scenes
