/*
 * Fills the carousel with copies of the card templates shortly after the scene starts, then turns
 * card taps into a carousel step or a scene change. Taps arrive through a static event that is
 * joined in OnEnable and left in OnDisable, so a disabled screen no longer hears them.
 */
#include "Scripts/LevelSelect/LevelSelectSceneManager.h"

#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Utils/InvokeUtility.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/SwipeDetector.h"
#include "engine/core/Log.h"

namespace LevelSelect {

void LevelSelectSceneManager::Start() {
  SceneManager::Start();
  // The cards come a moment after the scene, once its layout has settled.
  Utils::InvokeUtility::Invoke(
      this, [this] { InitLevels(); }, 0.01f);
}

void LevelSelectSceneManager::OnEnable() {
  LevelSelectItem::OnClickItemEvent.Add(this, &LevelSelectSceneManager::ClickOnLevel);
}

void LevelSelectSceneManager::OnDisable() {
  LevelSelectItem::OnClickItemEvent.Remove(this, &LevelSelectSceneManager::ClickOnLevel);
  eng::KillAllTweens(false);
}

void LevelSelectSceneManager::InitLevels() {
  // The index is static and outlives the scene, so it is fitted to the template count before a
  // card is placed.
  ClampCurrentLevel(static_cast<int>(levels.size()));
  ChooseLayoutProfile();
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    eng::Object* original = levels[i] ? &levels[i]->object() : nullptr;
    // A skipped template leaves a gap: later cards keep their own index i.
    if (!original || !levelsParent) continue;
    eng::Object* copy = world().Instantiate(*original, levelsParent.get());
    copy->SetActive(true);
    if (auto* card = copy->GetComponent<LevelSelectItem>()) AddCard(*card, i);
  }
}

void LevelSelectSceneManager::ClickOnLevel(LevelSelectItem& level) {
  if (isAnimated) return;
  eng::Log::Info("ClickOnLevel " + std::to_string(level.index));
  if (level.index == currentLevel) {
    // A refusal comes before the click sound and the respawn flag, so neither is touched.
    if (level.opens && !level.opens(level)) return;
    if (SoundManager::Instance) SoundManager::Instance->PlayClick();
    Road::Respawn::RespawnPointsHolder::isRespawn = false;
    if (level.levelData) LevelManager::GoToScene(level.levelData->levelScene, true, 0);
  } else if (level.index < currentLevel) {
    LevelsToRight();
  } else {
    LevelsToLeft();
  }
}

void LevelSelectSceneManager::OnBackClick() {
  SoundManager::Click();
  LevelManager::GoToScene("GarageScene", false, 0);
}

void LevelSelectSceneManager::EnableSwipe() {
  if (Utils::SwipeDetector::_currentInstance)
    Utils::SwipeDetector::_currentInstance->_enabled = true;
}

void LevelSelectSceneManager::DisableSwipe() {
  Utils::SwipeDetector::DisableSwipe();
}

}  // namespace LevelSelect
