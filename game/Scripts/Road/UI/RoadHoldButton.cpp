#include "Scripts/Road/UI/RoadHoldButton.h"

#include "engine/core/Transform.h"

namespace Road::UI {

void RoadHoldButton::OnPointerDown(eng::PointerEventData& e) {
  if (held()) return;
  finger_ = e.pointerId;
  transform().SetLocalScale(restScale_ * pressedScale);
  if (onPress) onPress();
}

// Taken once: the tilt hint may be swelling the button when a finger lands on it.
void RoadHoldButton::Awake() {
  restScale_ = transform().localScale();
}

void RoadHoldButton::OnPointerUp(eng::PointerEventData& e) {
  if (e.pointerId == finger_) Release();
}

void RoadHoldButton::OnDisable() {
  if (held()) Release();
}

void RoadHoldButton::Release() {
  finger_ = -1;
  transform().SetLocalScale(restScale_);
  if (onRelease) onRelease();
}

}  // namespace Road::UI
