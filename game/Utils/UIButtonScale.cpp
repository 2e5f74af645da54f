/*
 * Follows a press from pointer down to pointer up, scaling the target while the press is live.
 * Leaving the button cancels the click, coming back while still held revives it, and release
 * raises onClick only if it is live. canClick tells whether a release counts, while pointerDown
 * remembers the hold so that re-entry can be told from a mere hover.
 */
#include "Utils/UIButtonScale.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

void UIButtonScale::Awake() {
  if (IsMe) objectTransform = &transform();
  if (objectTransform) startScale = objectTransform->localScale();
  scaleEffect = startScale * scale;
}

void UIButtonScale::Start() {
  if (isToogle) UpdateUI();
}

void UIButtonScale::OnDisable() {
  // Ends a held press, so the button does not come back enlarged or shrunk with a click pending.
  if (!pointerDown) return;
  canClick = false;
  pointerDown = false;
  ScaleTo(startScale);
}

void UIButtonScale::UpdateUI() {
  if (auto* image = object().GetComponent<eng::Image>())
    image->sprite = toogleState ? toogledSprite : normalSprite;
}

void UIButtonScale::SetToogleState(bool value) {
  toogleState = value;
  UpdateUI();
}

void UIButtonScale::ChangeToogleState() {
  // A one-way toggle can be switched on by clicks but not off; SetToogleState can still clear it.
  toogleState = isOneWay ? true : !toogleState;
  UpdateUI();
}

void UIButtonScale::OnPointerDown(eng::PointerEventData&) {
  canClick = true;
  pointerDown = true;
  ScaleTo(scaleEffect);
}

void UIButtonScale::OnPointerExit(eng::PointerEventData&) {
  canClick = false;
  ScaleTo(startScale);
}

void UIButtonScale::OnPointerEnter(eng::PointerEventData&) {
  if (!pointerDown) return;
  canClick = true;
  ScaleTo(scaleEffect);
}

void UIButtonScale::OnPointerUp(eng::PointerEventData&) {
  if (canClick) {
    // Toggled before the event, so listeners read the new state.
    if (isToogle) ChangeToogleState();
    onClick.Raise(*this);
  }
  canClick = false;
  pointerDown = false;
  ScaleTo(startScale);
}

void UIButtonScale::ScaleTo(eng::Vec3 s) {
  if (objectTransform) objectTransform->SetLocalScale(s);
}
