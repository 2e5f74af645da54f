#include "Scripts/Garage/Table/TableItem.h"

#include "Scripts/Garage/ObjectDragger.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/NoShake.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Garage::Table {

void TableItem::Awake() {
  if (!carItem) carItem = object().GetComponentInChildren<Car::Items::CarItem>(true);
  // Cards show their part without screw points.
  if (carItem) carItem->DeleteScrews();
}

void TableItem::OnPointerDown(eng::PointerEventData& e) {
  StartCardPress(*this, e, press_);
}

void TableItem::Update() {
  FollowCardPress(*this, press_);
}

eng::Vec2 TableItem::GetTouchDifference() const {
  return TouchDifference(press_.lastPosition(), startDragPostiton);
}

void TableItem::OnCardDrag() {
  if (!isTouchMe || flagGetNewItem) return;
  const eng::Vec2 d = GetTouchDifference();
  if (!(d.y > Get_threshold_Y && d.x < Get_threshold_X)) return;
  canClick = false;
  isTouchMe = false;
  flagGetNewItem = true;
  EndScrollDrag(scrollView.get());
  if (RefuseWhenFull()) return;
  eng::Log::Info("Create New Item");
  CreateNewCarItem();
}

bool TableItem::RefuseWhenFull() {
  auto* garage = Scenes::GarageSceneManager::Instance;
  if (!garage || garage->HasRoomForAnotherPart()) return false;
  eng::Log::Info("Garage: the car is full, the table gives no more parts");
  SoundManager::Play(audioRefused, 1, 1);
  Utils::ShakeNo(transform(), refusedShakeDegrees);
  return true;
}

void TableItem::OnCardRelease() {
  if (flagGetNewItem) {
    flagGetNewItem = false;
    return;
  }
  const eng::Vec2 d = GetTouchDifference();
  // A tap on a part card has no further effect.
  if (isTouchMe && canClick && d.x < Get_threshold_X_click) canClick = false;
  isTouchMe = false;
}

void TableItem::CreateNewCarItem() {
  if (!carItem || !carItem->itemData) return;
  const auto& itemData = carItem->itemData;
  eng::Object* original = itemData->template_.get();
  if (!original) {
    eng::Log::Error("CarItem " + itemData->id + " has no template");
    return;
  }
  eng::Object* part = world().Instantiate(*original);
  if (ObjectDragger::Instance) ObjectDragger::Instance->SetDragObject(*part, itemData);
}

}  // namespace Garage::Table
