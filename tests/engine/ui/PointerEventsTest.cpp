/*
 * Feeds finger presses, moves and lifts to the event system frame by frame and checks which
 * objects hear of them and in what order. Recorder components write a line for each callback
 * through Note into the log that g_log points at, so a test compares the whole sequence at once,
 * and a callback that should not come fails it too. The fixture owns the log and sets the pointer
 * for its own lifetime.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"

namespace {

// The recorders are made by AddComponent without arguments, so they reach the running test's log
// through this pointer.
std::vector<std::string>* g_log = nullptr;

void Note(const std::string& line) {
  if (g_log) g_log->push_back(line);
}

class PressRecorder : public eng::ComponentT<PressRecorder>,
                      public eng::IPointerDownHandler,
                      public eng::IPointerUpHandler,
                      public eng::IPointerEnterHandler,
                      public eng::IPointerExitHandler,
                      public eng::IPointerClickHandler {
 public:
  void OnPointerDown(eng::PointerEventData&) override { Note("down " + object().name()); }
  void OnPointerUp(eng::PointerEventData&) override { Note("up " + object().name()); }
  void OnPointerEnter(eng::PointerEventData&) override { Note("enter " + object().name()); }
  void OnPointerExit(eng::PointerEventData&) override { Note("exit " + object().name()); }
  void OnPointerClick(eng::PointerEventData&) override { Note("click " + object().name()); }
};

class DragRecorder : public eng::ComponentT<DragRecorder>,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
 public:
  void OnBeginDrag(eng::PointerEventData&) override { Note("begin " + object().name()); }
  void OnDrag(eng::PointerEventData& e) override {
    Note("drag " + object().name() + " " + std::to_string(int(e.delta.x)));
  }
  void OnEndDrag(eng::PointerEventData&) override { Note("end " + object().name()); }
};

class PointerEvents : public ui_test::UiFixture {
 protected:
  PointerEvents() { g_log = &log; }
  // This body runs before `log` and the base's world are destroyed, so a callback raised while the
  // world comes down finds null and Note drops it.
  ~PointerEvents() override { g_log = nullptr; }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PointerEvents, ATapOnAButtonClicksIt) {
  auto* ok = Box("ok", {100, 100, 200, 100});
  auto* button = ok->AddComponent<eng::Button>();
  int clicks = 0;
  button->onClick.Add(this, [&] { ++clicks; });

  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  Tap({500, 500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, PressSlideOffSlideBackAndRelease) {
  auto* button = Box("button", {100, 100, 200, 100});
  button->AddComponent<PressRecorder>();
  Box("other", {400, 100, 200, 100});

  Down({150, 150});
  MoveTo({450, 150});
  MoveTo({160, 150});
  Up({160, 150});
  // Coming back before the release keeps the click. The last exit belongs to the lift, after which
  // the finger is over nothing.
  EXPECT_EQ(log, (Log{"enter button", "down button", "exit button", "enter button", "up button",
                      "click button", "exit button"}));

  log.clear();
  Down({150, 150});
  MoveTo({450, 150});
  Up({450, 150});
  EXPECT_EQ(log, (Log{"enter button", "down button", "exit button", "up button"}))
      << "released elsewhere: up goes to the pressed button, no click";
}

TEST_F(PointerEvents, EnterAndExitReachParentsButNotTheSharedOnes) {
  auto* panel = Box("panel", {0, 0, 1000, 500});
  panel->AddComponent<PressRecorder>();
  auto* a = Box("a", {100, 100, 100, 100}, panel);
  a->AddComponent<PressRecorder>();
  auto* b = Box("b", {300, 100, 100, 100}, panel);
  b->AddComponent<PressRecorder>();

  Down({150, 150});
  MoveTo({350, 150});
  // Enter runs from the child up to the parent. On the way from a to b the panel stays under the
  // finger, so it gets neither an exit nor a second enter. The down goes to a alone, although the
  // panel handles presses too.
  EXPECT_EQ(log, (Log{"enter a", "enter panel", "down a", "exit a", "enter b"}));
}

TEST_F(PointerEvents, DragStartsPastTheThresholdAndTheDownStaysWithItsObject) {
  auto* knob = Box("knob", {100, 100, 200, 200});
  knob->AddComponent<PressRecorder>();
  knob->AddComponent<DragRecorder>();

  Down({150, 150});
  MoveTo({155, 150});  // below the threshold: no drag yet
  // Now 25 from the press, so the drag begins. Its first delta is 20, counted from the previous
  // position (175 - 155) and not from the press; the next is 10. The knob handles both press and
  // drag, so its press survives and the release still clicks.
  MoveTo({175, 150});
  MoveTo({185, 150});
  Up({185, 150});
  EXPECT_EQ(log, (Log{"enter knob", "down knob", "begin knob", "drag knob 20", "drag knob 10",
                      "up knob", "click knob", "end knob", "exit knob"}));
}

TEST_F(PointerEvents, ADragTakenByAParentCancelsTheChildsPress) {
  auto* list = Box("list", {0, 0, 1000, 400});
  list->AddComponent<DragRecorder>();
  auto* card = Box("card", {100, 100, 200, 200}, list);
  card->AddComponent<PressRecorder>();

  Down({150, 150});
  MoveTo({200, 150});
  Up({200, 150});
  // The card has no drag handler, so the list above it takes the drag. The card gets its up as
  // soon as the drag begins, before the first drag callback, and no click at the release.
  EXPECT_EQ(log, (Log{"enter card", "down card", "begin list", "up card", "drag list 50",
                      "end list", "exit card"}));
}

TEST_F(PointerEvents, PointerOverUiIsAnsweredPerFinger) {
  Box("panel", {0, 0, 500, 500});
  input->FingerDown(0, {100, 100});
  input->FingerDown(1, {1000, 800});
  world.Step();
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  EXPECT_FALSE(events->IsPointerOverGameObject(1));
  EXPECT_FALSE(events->IsPointerOverGameObject(7)) << "no such finger";

  input->FingerMove(1, {200, 200});
  world.Step();
  EXPECT_TRUE(events->IsPointerOverGameObject(1));

  input->FingerUp(0, {100, 100});
  world.Step();
  EXPECT_TRUE(events->IsPointerOverGameObject(0)) << "in the frame it lifts, where it lifted";
  // The lifted finger is forgotten one step after the step that handled its lift.
  world.Step();
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(PointerEvents, GraphicsThatAreNotRaycastTargetsLetPointersThrough) {
  auto* button = Box("button", {100, 100, 200, 100});
  button->AddComponent<PressRecorder>();
  // Created after the button, glass lies over it and catches the ray until its raycastTarget is
  // off.
  auto* glass = Box("glass", {0, 0, 1000, 1000});
  EXPECT_EQ(events->RaycastUi({150, 150}), glass);
  glass->GetComponent<eng::Image>()->raycastTarget = false;
  EXPECT_EQ(events->RaycastUi({150, 150}), button);

  auto* top = world.CreateObject("TopCanvas");
  top->AddComponent<eng::RectTransform>();
  top->AddComponent<eng::Canvas>()->sortingOrder = 5;
  auto* cover = Box("cover", {0, 0, 300, 300}, top);
  EXPECT_EQ(events->RaycastUi({150, 150}), cover) << "the higher canvas is on top";
}

}  // namespace
