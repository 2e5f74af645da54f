/*
 * Builds one card per catalogue entry and routes card taps, popup answers and reset notices to the
 * carousel, the saved slot and the cars manager. The static currentLevel ties these together: it
 * says which card is in the middle, and so whether a tap opens, moves or deletes. Taps on cards
 * are ignored while isAnimated is set, so currentLevel does not change in the middle of a move.
 */
#include "Scripts/CarSelect/CarSelectSceneManager.h"

#include "Scripts/Car/CarObject.h"
#include "Scripts/Car/CarsManager.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/SwipeDetector.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"

namespace CarSelect {

void CarSelectSceneManager::Start() {
  SceneManager::Start();
  if (loadingCanvas) loadingCanvas->StopAnimation();
  currentLevel = eng::Preferences::GetInt(currentLevelKey, 0);
  InitLevels();
}

// These events are static and can outlive this screen, so every Add here needs its matching Remove
// in OnDisable.
void CarSelectSceneManager::OnEnable() {
  CarSelectItem::OnClickItemEvent.Add(this, &CarSelectSceneManager::ClickOnLevel);
  CarSelectItem::OnDeleteItemEvent.Add(this, &CarSelectSceneManager::DeleteOnLevel);
  CarsManager::CarResetEvent.Add(this, &CarSelectSceneManager::OnCarResetedEvent);
  LevelManager::OnStartLoadEvent.Add(this, &CarSelectSceneManager::DisableSwipe);
  LevelManager::OnEndLoadEvent.Add(this, &CarSelectSceneManager::EnableSwipe);
}

void CarSelectSceneManager::OnDisable() {
  CarSelectItem::OnClickItemEvent.Remove(this, &CarSelectSceneManager::ClickOnLevel);
  CarSelectItem::OnDeleteItemEvent.Remove(this, &CarSelectSceneManager::DeleteOnLevel);
  CarsManager::CarResetEvent.Remove(this, &CarSelectSceneManager::OnCarResetedEvent);
  LevelManager::OnStartLoadEvent.Remove(this, &CarSelectSceneManager::DisableSwipe);
  LevelManager::OnEndLoadEvent.Remove(this, &CarSelectSceneManager::EnableSwipe);
  eng::KillAllTweens(false);
}

void CarSelectSceneManager::InitLevels() {
  const int count = levelsInfo ? static_cast<int>(levelsInfo->allCars.size()) : 0;
  // The stored index may not fit the catalogue: with 4 cars a stored 6 becomes 0. The index and
  // the layout profile must both be settled before the loop, because AddCard derives each card's
  // place and scale from them.
  ClampCurrentLevel(count);
  ChooseLayoutProfile();
  if (!itemTemplate || !levelsParent) return;
  for (int i = 0; i < count; ++i) {
    eng::Object* copy = world().Instantiate(itemTemplate->object(), levelsParent.get());
    copy->SetActive(true);
    auto* card = copy->GetComponent<CarSelectItem>();
    if (!card) continue;
    card->Initialize(levelsInfo->allCars[i]);
    // With spacing 1080 and card 1 selected, cards 0, 1 and 2 land at x = -1080, 0 and 1080.
    AddCard(*card, i);
  }
}

void CarSelectSceneManager::PlayClick() {
  if (SoundManager::Instance) SoundManager::Instance->PlayClick();
}

void CarSelectSceneManager::ClickOnLevel(CarSelectItem& level) {
  if (isAnimated) return;
  eng::Log::Info("ClickOnLevel " + std::to_string(level.index));
  if (level.index == currentLevel) {
    PlayClick();
    // The slot is saved before the scene change; on this screen, browsing without opening a card
    // leaves the stored value alone.
    eng::Preferences::SetInt(currentLevelKey, currentLevel);
    eng::Preferences::Save();
    eng::Log::Info("Go To Garage: " + (level.levelData ? level.levelData->id : std::string()));
    LevelManager::GoToScene("GarageScene", true, 0);
  } else if (level.index < currentLevel) {
    // A side tap moves one place however far away the card is: with card 3 in the middle, tapping
    // card 0 brings up card 2.
    LevelsToRight();
  } else {
    LevelsToLeft();
  }
}

void CarSelectSceneManager::DeleteOnLevel(CarSelectItem& level) {
  if (isAnimated) return;
  eng::Log::Info("DeleteOnLevel " + std::to_string(level.index));
  PlayClick();
  // Only the middle card can be reset, because DeletePopup_YES finds its car through currentLevel
  // and not through the card tapped.
  if (level.index != currentLevel) return;
  // Swiping stays off while the popup is open, so the middle card cannot change before the answer;
  // DeletePopup_NO turns it on again.
  Utils::SwipeDetector::DisableSwipe();
  if (!deletePopup) return;
  if (level.levelData) deletePopup->PictureCar(level.levelData->id);
  deletePopup->Show();
}

void CarSelectSceneManager::DeletePopup_YES() {
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(audioResetCar, 1, 1);
  if (currentLevel >= 0 && currentLevel < Count())
    if (CarSelectItem* card = levelsList[currentLevel].get(); card && card->levelData)
      if (CarsManager::Instance) CarsManager::Instance->ResetCar(card->levelData->id);
  // Both answers close the same way, so the popup is hidden and swiping returns even when no card
  // was found to reset.
  DeletePopup_NO();
}

void CarSelectSceneManager::DeletePopup_NO() {
  PlayClick();
  if (deletePopup) deletePopup->Hide();
  EnableSwipe();
}

// Cards are matched by car id and not by position, so the right one reloads wherever the carousel
// stands.
void CarSelectSceneManager::OnCarResetedEvent(const std::string& carId) {
  for (auto& ref : levelsList)
    if (CarSelectItem* card = ref.get(); card && card->levelData && card->levelData->id == carId)
      if (card->carObject) card->carObject->LoadCar(carId, true, false);
}

void CarSelectSceneManager::EnableSwipe() {
  if (auto* detector = Utils::SwipeDetector::_currentInstance.get()) detector->_enabled = true;
}

void CarSelectSceneManager::DisableSwipe() {
  Utils::SwipeDetector::DisableSwipe();
}

}  // namespace CarSelect
