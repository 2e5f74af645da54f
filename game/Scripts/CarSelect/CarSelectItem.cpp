/*
 * Fills a card from its slot's record and passes button clicks on through static events that carry
 * the card itself, so one listener can serve all cards. Initialize has to load the car before
 * Start runs, because Start clips only the parts present by then.
 */
#include "Scripts/CarSelect/CarSelectItem.h"

#include "Scripts/Car/CarObject.h"
#include "Scripts/Rewards/CoinJar.h"
#include "Utils/UIButtonScale.h"
#include "engine/render/SpriteRenderer.h"

namespace CarSelect {

void CarSelectItem::Awake() {
  if (auto* button = object().GetComponent<UIButtonScale>())
    button->onClick.Add(this, [this](UIButtonScale&) { OnPlayClick(); });
  if (deleteButton)
    if (auto* button = deleteButton->GetComponent<UIButtonScale>())
      button->onClick.Add(this, [this](UIButtonScale&) { OnDeleteClick(); });
}

void CarSelectItem::Initialize(std::shared_ptr<CarSelectItemInfo> lvlData) {
  levelData = std::move(lvlData);
  if (deleteButton) deleteButton->SetActive(true);
  // Without a record the count is 0, which hides all the stickers; the car is then left as it was.
  const int earned = levelData ? Rewards::CoinJar::Stickers(levelData->id) : 0;
  // With 2 earned, the stickers at indices 0 and 1 show and the rest are hidden.
  for (size_t i = 0; i < stickers.size(); ++i)
    if (stickers[i]) stickers[i]->SetActive(int(i) < earned);
  if (!carObject || !levelData) return;
  carObject->LoadCar(levelData->id, false, false);
  // Has to follow LoadCar, since it strips the physics of the parts just loaded.
  carObject->DeleteAllPhysics();
}

void ClipToMask(Car::CarObject& car) {
  for (auto* r : car.object().GetComponentsInChildren<eng::SpriteRenderer>(true))
    r->maskInteraction = eng::SpriteMaskInteraction::VisibleInsideMask;
}

// The car is clipped to the card; parts loaded later (after a reset) are not.
void CarSelectItem::Start() {
  if (carObject) ClipToMask(*carObject);
}

void CarSelectItem::OnPlayClick() {
  if (OnClickItemEvent.HasSubscribers()) OnClickItemEvent.Raise(*this);
}

void CarSelectItem::OnDeleteClick() {
  if (OnDeleteItemEvent.HasSubscribers()) OnDeleteItemEvent.Raise(*this);
}

}  // namespace CarSelect
