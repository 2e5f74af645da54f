/*
 * Raw events collect in per-finger records and in pending button and key flags; BeginFrame then
 * moves them into the state that the static readers report until the next frame. Those readers go
 * through g_input, the most recently constructed Input, and give neutral answers when there is
 * none. Held buttons, held keys and the mouse position change as soon as an event is fed, while
 * the down/up flags and the touch list change only in BeginFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {
namespace {
Input* g_input = nullptr;
constexpr int kMouseTouchId = 0;
// Guards the three-element mouse arrays, so an unsupported button number reads as not pressed and
// its events are dropped.
bool ValidButton(int b) {
  return b >= 0 && b < 3;
}
}  // namespace

// Inputs stack: the new one becomes current and remembers the one it displaced, which the
// destructor puts back.
Input::Input() : previous_(g_input) {
  g_input = this;
}
Input::~Input() {
  if (g_input == this) g_input = previous_;
}
Input* Input::Get() {
  return g_input;
}

int Input::touchCount() {
  return g_input ? static_cast<int>(g_input->touches_.size()) : 0;
}
Touch Input::GetTouch(int index) {
  // A bad index yields a default Touch with finger 0 and phase Began, so check the index against
  // touchCount() to tell it from a real touch.
  if (!g_input || index < 0 || index >= touchCount()) return {};
  return g_input->touches_[index];
}
const std::vector<Touch>& Input::touches() {
  // The function returns a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<Touch> none;
  return g_input ? g_input->touches_ : none;
}
bool Input::multiTouchEnabled() {
  return g_input ? g_input->multiTouch_ : true;
}
void Input::SetMultiTouchEnabled(bool on) {
  if (g_input) g_input->multiTouch_ = on;
}
bool Input::backButtonLeavesApp() {
  return g_input && g_input->backLeavesApp_;
}
void Input::SetBackButtonLeavesApp(bool on) {
  if (g_input) g_input->backLeavesApp_ = on;
}
bool Input::GetMouseButton(int b) {
  return g_input && ValidButton(b) && g_input->mouseHeld_[b];
}
bool Input::GetMouseButtonDown(int b) {
  return g_input && ValidButton(b) && g_input->mouseDown_[b];
}
bool Input::GetMouseButtonUp(int b) {
  return g_input && ValidButton(b) && g_input->mouseUp_[b];
}
Vec2 Input::mousePosition() {
  return g_input ? g_input->mouse_ : Vec2{};
}
bool Input::GetKey(Key k) {
  return g_input && g_input->held_.count(k);
}
bool Input::GetKeyDown(Key k) {
  return g_input && g_input->down_.count(k);
}
bool Input::GetKeyUp(Key k) {
  return g_input && g_input->up_.count(k);
}

void Input::FingerDown(int finger, Vec2 pos) {
  Finger& f = fingers_[finger];
  // Resets the whole record, so flags left from an earlier press with the same id do not leak into
  // this one.
  f = Finger{};
  f.position = f.reportedPosition = pos;
  f.began = true;
  f.order = nextOrder_++;
}

void Input::FingerMove(int finger, Vec2 pos) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) it->second.position = pos;
}

void Input::FingerUp(int finger, Vec2 pos) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) {
    it->second.position = pos;
    it->second.ended = true;
  }
}

void Input::FingerCancel(int finger) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) it->second.canceled = true;
}

void Input::MouseDown(int button, Vec2 pos) {
  if (!ValidButton(button)) return;
  mouse_ = pos;
  mouseHeld_[button] = true;
  mouseDownEvent_[button] = true;
  if (button == 0) FingerDown(kMouseTouchId, pos);
}

void Input::MouseUp(int button, Vec2 pos) {
  if (!ValidButton(button)) return;
  mouse_ = pos;
  mouseHeld_[button] = false;
  mouseUpEvent_[button] = true;
  if (button == 0) FingerUp(kMouseTouchId, pos);
}

void Input::MouseMove(Vec2 pos) {
  mouse_ = pos;
  // A mouse moving without the left button is no touch; a finger has no hovering state.
  if (mouseHeld_[0]) FingerMove(kMouseTouchId, pos);
}

void Input::KeyDown(Key k) {
  // Key repeat feeds KeyDown again while the key is held; insert then reports no change and no
  // second press is raised.
  if (held_.insert(k).second) downEvents_.insert(k);
}
void Input::KeyUp(Key k) {
  if (held_.erase(k)) upEvents_.insert(k);
}

void Input::BeginFrame(World& world) {
  for (int b = 0; b < 3; ++b) {
    mouseDown_[b] = mouseDownEvent_[b];
    mouseUp_[b] = mouseUpEvent_[b];
    mouseDownEvent_[b] = mouseUpEvent_[b] = false;
  }
  down_ = std::move(downEvents_);
  up_ = std::move(upEvents_);
  // A moved-from set has unspecified contents, so it is cleared before new events arrive.
  downEvents_.clear();
  upEvents_.clear();
  BuildTouches();
  // backButtonPressed() reads down_, so this has to follow the move of the key events above.
  if (backLeavesApp_ && backButtonPressed()) world.Quit();
}

// A touch that began and ended between two frames is still reported once, as Began; its
// end follows in the next frame, so no tap is ever lost.
void Input::BuildTouches() {
  touches_.clear();
  // The map is sorted by finger id; sorting on the press counter lists touches in the order they
  // went down.
  std::vector<std::pair<int, int>> order;  // (order, finger)
  for (auto& [id, f] : fingers_) order.push_back({f.order, id});
  std::sort(order.begin(), order.end());
  if (primaryFinger_ >= 0 && !fingers_.count(primaryFinger_)) primaryFinger_ = -1;
  // A finger already down when the primary one lifts stays ignored, as on the devices.
  for (auto& [_, id] : order)
    if (primaryFinger_ < 0 && fingers_[id].began) primaryFinger_ = id;

  std::vector<int> finished;
  for (auto& [_, id] : order) {
    Finger& f = fingers_[id];
    Touch t;
    t.fingerId = id;
    t.position = f.position;
    // Measured from the last reported position, so several moves in one frame add up: 10 to 12 to
    // 15 gives a delta of 5.
    t.deltaPosition = f.position - f.reportedPosition;
    if (f.began) {
      t.phase = TouchPhase::Began;
      t.deltaPosition = {};
      // Clearing only this flag leaves ended or canceled set for the next frame to report.
      f.began = false;
    } else if (f.canceled) {
      t.phase = TouchPhase::Canceled;
      finished.push_back(id);
    } else if (f.ended) {
      t.phase = TouchPhase::Ended;
      finished.push_back(id);
    } else {
      t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    // Updated for suppressed fingers too, so turning multi-touch on later does not produce a jump.
    f.reportedPosition = f.position;
    if (multiTouch_ || id == primaryFinger_) touches_.push_back(t);
  }
  for (int id : finished) fingers_.erase(id);
}

}  // namespace eng
