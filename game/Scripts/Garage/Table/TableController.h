// TableController: the parts table panel at the bottom of the garage. It shows one of five
// tables (bodies, engines, wheels, accessories, heads) at a time; a category button switches
// with a slide down and up (SwitchTable, ignored while a switch runs), and the garage's tools
// slide the whole panel away and back (Hide, Show). It rises into view on the first frame.
//
// A new slide replaces the one running, and a Hide during a switch keeps the panel down: the
// panel always ends where it was last sent.
//
// isPointerOnTable says whether the pointer is over the panel. A finger lifted over the panel
// keeps it set until the end of that frame, so whatever reads it while handling the lift
// (the dragger throwing a part away) still finds it set.
#pragma once

#include "Scripts/Catalogue/CarItemType.h"
#include "Scripts/Garage/Table/TableState.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Async.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Garage::Table {

class TableController : public eng::ComponentT<TableController>,
                        public eng::IPointerEnterHandler,
                        public eng::IPointerExitHandler {
 public:
  CarItemType tableItemType = CarItemType::Body;  // the table shown; scene value: on entry
  int upPosY = 0;                                 // anchored y when shown
  int downPosY = -400;                            // anchored y when hidden
  eng::Ref<eng::Object> bodyTable, engineTable, wheelsTable, accessoriesTable, dummyTable;
  eng::AudioClipPtr audioTableChange;  // a switch while shown
  eng::AudioClipPtr audioTableScroll;  // the panel sliding up or down
  eng::Ref<eng::RectTransform> rectTransform;
  TableState tableState = TableState::Top;
  bool animated = false;  // a table switch is running
  static inline bool isPointerOnTable = false;

  void SwitchToBody() { SwitchTable(CarItemType::Body); }
  void SwitchToEngine() { SwitchTable(CarItemType::Engine); }
  void SwitchToWheel() { SwitchTable(CarItemType::Wheel); }
  void SwitchToAccessory() { SwitchTable(CarItemType::Accessories); }
  void SwitchToDummy() { SwitchTable(CarItemType::Dummy); }

  // Started and not awaited: returns at once, the switch runs on over the next 1.2 s.
  void SwitchTable(CarItemType newTableType);
  void ChangeTable(CarItemType newTableType);
  void BottomPosition();
  void ToUp(float animDuration);
  void ToDown(float animDuration);
  void Show();
  void Hide();

  void OnPointerEnter(eng::PointerEventData& e) override;
  void OnPointerExit(eng::PointerEventData& e) override;

  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  static eng::Task SwitchTableTask(eng::Ref<TableController> self, CarItemType newTableType);
  eng::Object* TableOf(CarItemType type) const;
  bool IsPanelOrInside(const eng::Object* hit) const;

  bool leaveAtFrameEnd_ = false;
  eng::Tween slide_;        // the running slide, if any
  bool slideIsUp_ = false;  // whether slide_ is a rise
  int hides_ = 0;           // Hide calls so far
};

}  // namespace Garage::Table
