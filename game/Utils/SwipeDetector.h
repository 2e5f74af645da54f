// SwipeDetector: turns one drag into one of four swipe events (OnSwUp, OnSwDown, OnSwLeft,
// OnSwRight), bound by the menu screens to their carousel moves. Distances are screen
// pixels, y up. In TOUCH mode a swipe fires as soon as the travel along the dominant axis
// passes SWIPE_THRESHOLD (or on lift with detectSwipeAfterRelease), at most once per touch.
// In MOUSE mode the left button's press-to-release drag is classified on release.
//
// The detector last activated is _currentInstance (none once any detector deactivates);
// DisableSwipe() switches it off and forgets the touch in progress, EnableSwipe() on again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Utils {

enum class SwipeInputMode { TOUCH = 0, MOUSE = 1 };

class SwipeDetector : public eng::ComponentT<SwipeDetector> {
 public:
  SwipeInputMode swInputeMode = SwipeInputMode::TOUCH;

  eng::Vec2 fingerDownPos;
  eng::Vec2 fingerUpPos;
  bool _enabled = true;
  bool _beginTouch = false;
  bool detectSwipeAfterRelease = false;
  float SWIPE_THRESHOLD = 20;

  eng::Event<> OnSwUp, OnSwDown, OnSwLeft, OnSwRight;

  float minSwipeLength = 10;
  eng::Vec2 firstPressPos;
  eng::Vec2 secondPressPos;
  eng::Vec2 currentSwipe;

  static inline eng::Ref<SwipeDetector> _currentInstance;

  static void DisableSwipe();
  static void EnableSwipe();

  // Hides the component's own switch on purpose: a detector "off" keeps running but ignores
  // input, and switching it off also drops the touch in progress.
  void SetEnabled(bool value);

  void OnSwipeUp();
  void OnSwipeDown();
  void OnSwipeLeft();
  void OnSwipeRight();
  float VerticalMoveValue() const;
  float HorizontalMoveValue() const;
  void DetectSwipe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ReadTouches();
  void ReadMouse();
  void RaiseForMouseSwipe();
  void Raise(const eng::Event<>& swipe);
};

}  // namespace Utils
