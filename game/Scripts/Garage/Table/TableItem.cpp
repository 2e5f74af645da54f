/*
 * Tells three gestures on a part card apart: an upward pull makes a new part and hands it to the
 * dragger, a tap wiggles the card and flies a ghost of its picture, and other movement does
 * neither. CardPress drives OnCardDrag and then OnCardRelease, which share isTouchMe, canClick and
 * flagGetNewItem.
 */
#include "Scripts/Garage/Table/TableItem.h"

#include "Scripts/Garage/ObjectDragger.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/NoShake.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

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
  // Up past Get_threshold_Y while still within Get_threshold_X sideways; a downward move gives a
  // negative y.
  if (!(d.y > Get_threshold_Y && d.x < Get_threshold_X)) return;
  canClick = false;
  isTouchMe = false;
  // Set before the room check, so a refused pull also uses up the press: no second refusal while
  // the finger stays down, and no tap at its lift.
  flagGetNewItem = true;
  EndScrollDrag(scrollView.get());
  if (RefuseWhenFull()) return;
  eng::Log::Info("Create New Item");
  CreateNewCarItem();
}

bool TableItem::RefuseWhenFull() {
  auto* garage = Scenes::GarageSceneManager::Instance;
  // Without a garage nothing limits the parts, so the pull goes ahead.
  if (!garage || garage->HasRoomForAnotherPart()) return false;
  eng::Log::Info("Garage: the car is full, the table gives no more parts");
  SoundManager::Play(audioRefused, 1, 1);
  Utils::ShakeNo(transform(), refusedShakeDegrees);
  return true;
}

void TableItem::OnCardRelease() {
  // The pull has already been answered; only the flag is reset for the next press.
  if (flagGetNewItem) {
    flagGetNewItem = false;
    return;
  }
  const eng::Vec2 d = GetTouchDifference();
  if (isTouchMe && canClick && d.x < Get_threshold_X_click) {
    canClick = false;
    AnswerTap();
  }
  isTouchMe = false;
}

void TableItem::AnswerTap() {
  eng::Log::Info("Garage: a tap on the card of " +
                 (carItem && carItem->itemData ? carItem->itemData->id : std::string("?")));
  SoundManager::Play(audioTap, 0.8f, 1);
  Utils::ShakeNo(transform(), tapWiggleDegrees);
  FlyGhost();
}

// Up from the card toward the car, a little toward the middle, and back into the card.
void TableItem::FlyGhost() {
  if (!picture || !ghostLayer || !picture->sprite) return;
  auto* from = picture->object().GetComponent<eng::RectTransform>();
  auto* layer = ghostLayer->object().GetComponent<eng::RectTransform>();
  if (!from || !layer) return;
  const eng::Rect at = from->screenRect(), area = layer->screenRect();
  const eng::Rect units = layer->rect();
  // Guards the division that follows.
  if (area.width <= 0 || area.height <= 0) return;
  // Screen pixels to layer units: a layer 800 units wide covering 1600 pixels gives 0.5.
  const float perPixel = units.width / area.width;
  // A quick second tap replaces a ghost still in flight.
  if (ghost_) world().Destroy(ghost_.get());
  auto* ghost = world().CreateObject("PartGhost", ghostLayer.get());
  ghost_ = ghost;
  auto* rect = ghost->AddComponent<eng::RectTransform>();
  // Anchored to the layer's lower left corner, the origin start is measured from.
  rect->SetAnchors({0, 0}, {0, 0});
  const eng::Vec2 start{(at.x + at.width / 2 - area.x) * perPixel,
                        (at.y + at.height / 2 - area.y) * perPixel};
  rect->anchoredPosition = start;
  rect->sizeDelta = {at.width * perPixel, at.height * perPixel};
  auto* image = ghost->AddComponent<eng::Image>();
  image->sprite = picture->sprite;
  image->preserveAspect = true;
  // Lets touches pass through the ghost.
  image->raycastTarget = false;
  image->color = {1, 1, 1, 0.7f};
  // Goes 30% of the way to the middle: from x 100 on an 800-unit layer, 100 + (400 - 100) * 0.3 =
  // 190.
  const eng::Vec2 top{start.x + (units.width / 2 - start.x) * 0.3f,
                      start.y + units.height * kGhostRise};
  eng::Ref<eng::Object> ref = ghost;
  eng::Sequence::Create()
      .Append(eng::DOAnchorPos(*rect, top, kGhostUp).SetEase(eng::Ease::OutQuad))
      .Join(eng::DOScale(ghost->transform(), 1.35f, kGhostUp))
      .Append(eng::DOAnchorPos(*rect, start, kGhostDown).SetEase(eng::Ease::InQuad))
      .Join(eng::DOScale(ghost->transform(), 1.f, kGhostDown))
      .AppendCallback([ref] {
        if (ref) ref->world().Destroy(ref.get());
      })
      .SetTarget(ghost);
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
  // SetDragObject leaves dragOffset alone; it is zero when no drag ran before, so the part's
  // origin follows the finger exactly.
  if (ObjectDragger::Instance) ObjectDragger::Instance->SetDragObject(*part, itemData);
}

}  // namespace Garage::Table
