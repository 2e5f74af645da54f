// DummySelector: a head card of the parts table. A tap (released less than
// Get_threshold_X_click pixels sideways from the press) puts its head on the driver figure;
// a press that moves further sideways has become a scroll of the head list. Presses count
// only in Build mode.
#pragma once

#include <memory>

#include "Scripts/Catalogue/CarItemSO.h"
#include "Scripts/Garage/Table/CardFinger.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"

namespace Garage::Table {

class DummySelector : public eng::ComponentT<DummySelector>, public eng::IPointerDownHandler {
 public:
  std::shared_ptr<const DummyHeadSO> headData;
  eng::Ref<eng::ScrollRect> scrollView;  // none: the card is not in a scrolling list
  eng::Vec2 startDragPostiton;           // screen pixels at the press
  bool isTouchMe = false;
  bool canClick = false;
  float Get_threshold_X_click = 40;

  void OnClick();
  eng::Vec2 GetTouchDifference() const;

  void OnPointerDown(eng::PointerEventData& e) override;
  // Called every frame while the press lasts, and once when it ends.
  void OnCardDrag();
  void OnCardRelease();

  void VisitRefs(eng::RefVisitor& v) override { v(scrollView); }

 protected:
  void Update() override;

 private:
  CardPress press_;
};

}  // namespace Garage::Table
