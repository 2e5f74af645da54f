/*
 * Reads touches or the mouse on each update, as the mode selects, and both paths end in Raise,
 * which fires one of four direction events. All touches share one pair of positions and one flag.
 * The flag is set when a touch begins and dropped when a swipe fires, so further movement is
 * ignored until another touch begins. The mouse path does not consult the flag, as it compares
 * only the press and release points.
 */
#include "Utils/SwipeDetector.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Utils {
namespace {

constexpr float kMinNormalizableLength = 0.00001f;
// Beyond this share of the other axis a normalised drag counts as diagonal (about 30°).
constexpr float kAxisTolerance = 0.5f;

eng::Vec2 Normalized(eng::Vec2 v) {
  const float length = v.Length();
  // A near-zero vector becomes zero instead of being divided by its tiny length.
  return length > kMinNormalizableLength ? v / length : eng::Vec2{};
}

bool Within(float value) {
  return -kAxisTolerance < value && value < kAxisTolerance;
}

}  // namespace

void SwipeDetector::DisableSwipe() {
  if (_currentInstance) _currentInstance->SetEnabled(false);
}

void SwipeDetector::EnableSwipe() {
  // Only the switch is turned on; a finger already down stays ignored, because its flag was
  // cleared and only a new touch sets it.
  if (_currentInstance) _currentInstance->_enabled = true;
}

void SwipeDetector::SetEnabled(bool value) {
  _enabled = value;
  if (value) return;
  _beginTouch = false;
  fingerDownPos = {};
  fingerUpPos = {};
}

void SwipeDetector::OnEnable() {
  _currentInstance = this;
}

void SwipeDetector::OnDisable() {
  _currentInstance = nullptr;
}

void SwipeDetector::Update() {
  if (!_enabled) return;
  if (swInputeMode == SwipeInputMode::TOUCH)
    ReadTouches();
  else
    ReadMouse();
}

void SwipeDetector::ReadTouches() {
  for (const eng::Touch& touch : eng::Input::touches()) {
    if (touch.phase == eng::TouchPhase::Began) {
      // fingerUpPos holds where the drag started and fingerDownPos where the finger is now, so
      // travel is always down minus up.
      fingerUpPos = touch.position;
      fingerDownPos = touch.position;
      _beginTouch = true;
    }
    if (touch.phase == eng::TouchPhase::Moved && !detectSwipeAfterRelease) {
      fingerDownPos = touch.position;
      DetectSwipe();
    }
    if (touch.phase == eng::TouchPhase::Ended) {
      fingerDownPos = touch.position;
      DetectSwipe();
    }
  }
}

void SwipeDetector::DetectSwipe() {
  if (!_beginTouch) return;
  const float dx = HorizontalMoveValue();
  const float dy = VerticalMoveValue();
  // The larger axis wins and must exceed the threshold. With a threshold of 20, a drag from (100,
  // 100) to (130, 110) gives dx 30 and dy 10, a swipe right. Equal travel on both axes matches
  // neither branch.
  if (dy > SWIPE_THRESHOLD && dy > dx) {
    eng::Log::Info("Vertical Swipe Detected!");
    const float travel = fingerDownPos.y - fingerUpPos.y;
    if (travel > 0) OnSwipeUp();
    if (travel < 0) OnSwipeDown();
  } else if (dx > SWIPE_THRESHOLD && dx > dy) {
    eng::Log::Info("Horizontal Swipe Detected!");
    const float travel = fingerDownPos.x - fingerUpPos.x;
    if (travel > 0) OnSwipeRight();
    if (travel < 0) OnSwipeLeft();
  } else {
    eng::Log::Info("No Swipe Detected!");
    return;
  }
  fingerUpPos = fingerDownPos;
}

float SwipeDetector::VerticalMoveValue() const {
  return std::abs(fingerDownPos.y - fingerUpPos.y);
}

float SwipeDetector::HorizontalMoveValue() const {
  return std::abs(fingerDownPos.x - fingerUpPos.x);
}

void SwipeDetector::ReadMouse() {
  if (eng::Input::GetMouseButtonDown(0)) firstPressPos = eng::Input::mousePosition();
  if (!eng::Input::GetMouseButtonUp(0)) return;
  secondPressPos = eng::Input::mousePosition();
  currentSwipe = secondPressPos - firstPressPos;
  // Short drags, such as plain clicks, end here without an event.
  if (currentSwipe.Length() < minSwipeLength) return;
  currentSwipe = Normalized(currentSwipe);
  RaiseForMouseSwipe();
}

void SwipeDetector::RaiseForMouseSwipe() {
  const auto [x, y] = currentSwipe;
  // A drag of (30, 10) normalises to about (0.95, 0.32), and 0.32 is within tolerance, so it goes
  // right. An exact diagonal has 0.71 on both axes and raises nothing.
  if (y > 0 && Within(x))
    OnSwipeUp();
  else if (y < 0 && Within(x))
    OnSwipeDown();
  else if (x < 0 && Within(y))
    OnSwipeLeft();
  else if (x > 0 && Within(y))
    OnSwipeRight();
}

void SwipeDetector::OnSwipeUp() {
  Raise(OnSwUp);
}
void SwipeDetector::OnSwipeDown() {
  Raise(OnSwDown);
}
void SwipeDetector::OnSwipeLeft() {
  Raise(OnSwLeft);
}
void SwipeDetector::OnSwipeRight() {
  Raise(OnSwRight);
}

void SwipeDetector::Raise(const eng::Event<>& swipe) {
  // Cleared before the event goes out, and even with no subscribers, so the touch is spent either
  // way.
  _beginTouch = false;
  if (swipe.HasSubscribers()) swipe.Raise();
}

}  // namespace Utils
