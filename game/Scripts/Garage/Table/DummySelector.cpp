/*
 * Feeds a press on the card through CardPress, which calls back each frame and at the lift;
 * sideways travel alone decides whether the head changes.
 */
#include "Scripts/Garage/Table/DummySelector.h"

#include "Scripts/Scenes/GarageSceneManager.h"
#include "Utils/Managers/SoundManager.h"

namespace Garage::Table {

void DummySelector::OnPointerDown(eng::PointerEventData& e) {
  StartCardPress(*this, e, press_);
}

void DummySelector::Update() {
  FollowCardPress(*this, press_);
}

eng::Vec2 DummySelector::GetTouchDifference() const {
  return TouchDifference(press_.lastPosition(), startDragPostiton);
}

void DummySelector::OnCardDrag() {
  if (isTouchMe && GetTouchDifference().x > Get_threshold_X_click) {
    // Clearing both flags is final for this press: a finger that slides back is still no tap.
    isTouchMe = false;  // the press has become a scroll of the head list
    canClick = false;
  }
}

void DummySelector::OnCardRelease() {
  // Strict on both sides: at 40 with the default threshold, the press is neither scroll nor tap.
  if (isTouchMe && canClick && GetTouchDifference().x < Get_threshold_X_click) {
    canClick = false;
    OnClick();
  }
  isTouchMe = false;
}

void DummySelector::OnClick() {
  if (headData) SoundManager::Play(headData->audioHeadChange, 1, 1);
  EndScrollDrag(scrollView.get());
  const auto* garage = Scenes::GarageSceneManager::Instance;
  if (garage && garage->carObject && headData) garage->carObject->ChangeHead(headData->id);
}

}  // namespace Garage::Table
