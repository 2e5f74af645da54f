#include "Scripts/Garage/Table/TableController.h"

#include "Scripts/Garage/Table/CardFinger.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/ui/UiTweens.h"

namespace Garage::Table {
namespace {

constexpr float kEntrySlide = 0.5f;   // seconds: rising on entry, Show and Hide
constexpr float kSwitchSlide = 0.6f;  // seconds: each half of a table switch
constexpr int kSwitchWaitMs = 600;

}  // namespace

void TableController::VisitRefs(eng::RefVisitor& v) {
  v(bodyTable);
  v(engineTable);
  v(wheelsTable);
  v(accessoriesTable);
  v(dummyTable);
  v(rectTransform);
}

void TableController::Awake() {
  rectTransform = object().GetComponent<eng::RectTransform>();
  isPointerOnTable = false;
}

void TableController::Start() {
  animated = false;
  BottomPosition();
  ChangeTable(tableItemType);
  ToUp(kEntrySlide);
}

void TableController::OnDisable() {
  // The flag is static: a panel that goes must not leave the next garage thinking the
  // finger is over it.
  isPointerOnTable = false;
  leaveAtFrameEnd_ = false;
}

void TableController::LateUpdate() {
  if (!leaveAtFrameEnd_) return;
  leaveAtFrameEnd_ = false;
  isPointerOnTable = false;
}

void TableController::OnPointerEnter(eng::PointerEventData&) {
  leaveAtFrameEnd_ = false;
  isPointerOnTable = true;
}

void TableController::OnPointerExit(eng::PointerEventData& e) {
  // The UI lifts a finger before any Update of the frame runs; the dragger handles the same
  // lift in its Update and must still see a finger lifted over the panel as over it.
  CardFinger finger{e.pointerId, e.position};
  if (CardFinger::IsLifting(finger.Current()) && IsPanelOrInside(e.pointerCurrentRaycast.get()))
    leaveAtFrameEnd_ = true;
  else
    isPointerOnTable = false;
}

bool TableController::IsPanelOrInside(const eng::Object* hit) const {
  return hit && (hit == &object() || hit->transform().IsChildOf(transform()));
}

eng::Object* TableController::TableOf(CarItemType type) const {
  switch (type) {
    case CarItemType::Body:
      return bodyTable.get();
    case CarItemType::Engine:
      return engineTable.get();
    case CarItemType::Wheel:
      return wheelsTable.get();
    case CarItemType::Accessories:
      return accessoriesTable.get();
    case CarItemType::Dummy:
      return dummyTable.get();
  }
  return nullptr;
}

void TableController::ChangeTable(CarItemType newTableType) {
  tableItemType = newTableType;
  eng::Object* shown = TableOf(newTableType);
  for (eng::Object* table : {bodyTable.get(), engineTable.get(), wheelsTable.get(),
                             accessoriesTable.get(), dummyTable.get()})
    if (table) table->SetActive(table == shown);
}

void TableController::BottomPosition() {
  if (rectTransform) rectTransform->anchoredPosition.y = float(downPosY);
  tableState = TableState::Bottom;
}

// One slide at a time: a new slide replaces the running one, so the panel ends where it was
// last sent (a Hide during the longer rise of a switch must leave it down).
void TableController::ToUp(float animDuration) {
  if (!rectTransform) return;
  slide_.Kill();
  eng::Ref<TableController> self = this;
  slide_ = eng::DOAnchorPosY(*rectTransform, float(upPosY), animDuration).OnComplete([self] {
    if (!self) return;
    self->tableState = TableState::Top;
    self->animated = false;
  });
  slideIsUp_ = true;
}

void TableController::ToDown(float animDuration) {
  if (!rectTransform) return;
  // A rise cut short ends its switch, which that rise would have ended.
  if (slideIsUp_ && slide_.IsActive()) animated = false;
  slide_.Kill();
  eng::Ref<TableController> self = this;
  slide_ = eng::DOAnchorPosY(*rectTransform, float(downPosY), animDuration).OnComplete([self] {
    if (self) self->tableState = TableState::Bottom;
  });
  slideIsUp_ = false;
}

void TableController::Show() {
  SoundManager::Play(audioTableScroll, 1, 1);
  ToUp(kEntrySlide);
}

void TableController::Hide() {
  ++hides_;
  if (tableState != TableState::Bottom) SoundManager::Play(audioTableScroll, 1, 1);
  ToDown(kEntrySlide);
}

void TableController::SwitchTable(CarItemType newTableType) {
  SwitchTableTask(this, newTableType);
}

eng::Task TableController::SwitchTableTask(eng::Ref<TableController> self,
                                           CarItemType newTableType) {
  if (!self || self->animated) co_return;
  self->animated = true;
  if (self->tableState == TableState::Bottom) {
    SoundManager::Play(self->audioTableScroll, 1, 1);
    self->ChangeTable(newTableType);
    self->ToUp(kSwitchSlide);
    co_return;
  }
  SoundManager::Play(self->audioTableChange, 1, 1);
  self->ToDown(kSwitchSlide);
  const int hidesBefore = self->hides_;
  co_await eng::Delay{kSwitchWaitMs};
  if (!self) co_return;  // the garage was left meanwhile
  self->ChangeTable(newTableType);
  if (self->hides_ != hidesBefore) {
    // A tool hid the panel meanwhile: it stays down, and the switch is over.
    self->animated = false;
    co_return;
  }
  self->ToUp(kSwitchSlide);
}

}  // namespace Garage::Table
