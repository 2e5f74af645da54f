/*
 * Carries the mute state both ways: Awake copies SoundManager's isMute into the button's
 * toogleState, and OnClick hands that state back through ChangeMute after starting the click
 * sound.
 */
#include "Utils/Buttons/MusicButton.h"

#include "Utils/Managers/SoundManager.h"
#include "engine/core/Object.h"

namespace Utils::Buttons {

void MusicButton::Awake() {
  uiButtScale = object().GetComponent<UIButtonScale>();
  if (!uiButtScale || !SoundManager::Instance) return;
  uiButtScale->toogleState = SoundManager::Instance->isMute;
  uiButtScale->UpdateUI();
}

void MusicButton::OnClick(UIButtonScale& buttonScale) {
  SoundManager* sound = SoundManager::Instance;
  if (!sound) return;
  sound->PlaySound(sound->_clickClip, 1, 1);
  sound->ChangeMute(buttonScale.toogleState);
}

}  // namespace Utils::Buttons
