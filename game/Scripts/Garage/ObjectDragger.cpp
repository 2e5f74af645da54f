#include "Scripts/Garage/ObjectDragger.h"

#include "Scripts/Garage/Camera/GarageCamera.h"
#include "Scripts/Garage/Table/TableController.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/core/World.h"
#include "engine/input/TouchPhases.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace Garage {

using Car::Items::CarItem;

namespace {
constexpr float kEngineFloor = 0.8f;  // engines land a little softer
constexpr int kNeverPicked = -1000;
constexpr int kCarriedOrder = 32000;
}  // namespace

void ObjectDragger::Awake() {
  mainCamera = eng::Camera::main();
  Instance = this;
}

void ObjectDragger::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ObjectDragger::Update() {
  if (!canDrag) return;
  // A handler may switch dragging off.
  eng::HandTouchesByPhase(*this, [this] { return canDrag; });
}

eng::Vec2 ObjectDragger::WorldPoint(const eng::Touch& touch) const {
  eng::Camera* camera = mainCamera ? mainCamera.get() : eng::Camera::main();
  if (!camera) return touch.position;
  return camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).xy();
}

CarItem* ObjectDragger::GetTouchItem(eng::Vec2 touchPoint, uint32_t layerMask) {
  std::vector<CarItem*> accessories, wheels, engines, bodies;
  for (eng::Collider2D* hit : eng::Physics2D::OverlapPointAll(touchPoint, layerMask)) {
    auto* item = hit->object().GetComponent<CarItem>();
    if (!item || !item->itemData) continue;
    switch (item->itemData->type) {
      case CarItemType::Accessories:
        accessories.push_back(item);
        break;
      case CarItemType::Wheel:
        wheels.push_back(item);
        break;
      case CarItemType::Engine:
        engines.push_back(item);
        break;
      case CarItemType::Body:
        bodies.push_back(item);
        break;
      default:
        break;  // the driver figure is never picked
    }
  }
  CarItem* result = nullptr;
  for (const auto* list : {&accessories, &wheels, &engines, &bodies})
    if (TryGetMostVisibleItem(*list, result)) return result;
  return nullptr;
}

bool ObjectDragger::TryGetMostVisibleItem(const std::vector<CarItem*>& items,
                                          CarItem*& resultItem) {
  int best = kNeverPicked;
  resultItem = nullptr;
  for (CarItem* item : items) {
    const int order = item->GetSortOrder();
    if (order > best) {
      best = order;
      resultItem = item;
    }
  }
  return resultItem != nullptr;
}

void ObjectDragger::TouchBegan(const eng::Touch& touch) {
  // A press on the parts table is the table's (a card, a scroll): a car part hidden behind the
  // panel must not come up with it, or its release over the panel would throw it away.
  if (Table::TableController::isPointerOnTable) return;
  const eng::Vec2 at = WorldPoint(touch);
  CarItem* item = GetTouchItem(at, draggingLayerMask);
  if (!item || item->isBusy) return;
  SetDragObject(item->object(), item->itemData);
  item->DeactivateAllScrews();
  const eng::Vec3 p = item->transform().position();
  dragOffset = {p.x - at.x, p.y - at.y, 0};
}

void ObjectDragger::SetDragObject(eng::Object& obj,
                                  const std::shared_ptr<const CarItemSO>& itemData) {
  // A second drag in the same touch (a table card pulled over a lifted part) drops the first
  // part where it is rather than leaving it stranded in the drag container.
  if (_dragObject && _dragObject.get() != &obj) {
    eng::Object& previous = *_dragObject;
    _dragObject = nullptr;
    OnObjectDragEnded.Raise(previous);
  }
  if (itemData) SoundManager::Play(itemData->audioItemTake, 1, 1);
  _dragObject = &obj;
  obj.transform().SetParent(dragParent.get(), true);
  // Carried above the whole car, as a part in the hand is; the drop gives it its real orders.
  if (auto* item = obj.GetComponent<CarItem>()) {
    item->SetSortOrder(kCarriedOrder);
    item->SetScrewsSortOrder(kCarriedOrder + 1);
  }
  GarageCamera::canDrag = false;
}

void ObjectDragger::TouchMoved(const eng::Touch& touch) {
  eng::Object* obj = _dragObject.get();
  if (!obj) return;
  const eng::Vec2 at = WorldPoint(touch);
  obj->transform().SetPosition({at.x + dragOffset.x, at.y + dragOffset.y, dragOffset.z});
}

void ObjectDragger::TouchEnded(const eng::Touch&) {
  ReleaseHeld();
}

void ObjectDragger::ReleaseHeld() {
  if (eng::Object* obj = _dragObject.get()) {
    if (Table::TableController::isPointerOnTable) {
      SoundManager::Play(audioItemDelete, 1, 1);
      _dragObject = nullptr;
      obj->world().Destroy(obj);
    } else {
      if (auto* item = obj->GetComponent<CarItem>(); item && item->itemData)
        SoundManager::Play(item->itemData->audioItemPlace,
                           item->itemData->type == CarItemType::Engine ? kEngineFloor : 1, 1);
      _dragObject = nullptr;
      OnObjectDragEnded.Raise(*obj);
    }
  }
  EndDrag();
}

void ObjectDragger::SetCanDrag(bool value) {
  canDrag = value;
  if (value) return;
  if (eng::Object* obj = _dragObject.get()) {
    _dragObject = nullptr;
    OnObjectDragEnded.Raise(*obj);
  }
  EndDrag();
}

void ObjectDragger::EndDrag() {
  _dragObject = nullptr;
  dragOffset = {0, 0, 0};
}

}  // namespace Garage
