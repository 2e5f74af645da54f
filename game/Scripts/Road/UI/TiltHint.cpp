#include "Scripts/Road/UI/TiltHint.h"

#include <cmath>

#include "Scripts/Road/RoadSceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Road::UI {

namespace {

constexpr float kTau = 6.2831853f;

}  // namespace

void TiltHint::VisitRefs(eng::RefVisitor& visit) {
  visit(easyDriving);
  visit(leftButton);
  visit(rightButton);
  visit(hand);
}

void TiltHint::OnEnable() {
  if (easyDriving) easyDriving->onNearFlip.Add(this, &TiltHint::OnNearFlip);
}

void TiltHint::OnDisable() {
  if (easyDriving) easyDriving->onNearFlip.Remove(this, &TiltHint::OnNearFlip);
  Hide();
}

RoadHoldButton* TiltHint::Button(int tilt) const {
  return tilt > 0 ? leftButton.get() : tilt < 0 ? rightButton.get() : nullptr;
}

void TiltHint::OnNearFlip(int tilt, int count) {
  if (count >= nearFlipsBeforeHint && tilt != shown_) Show(tilt);
}

void TiltHint::Show(int tilt) {
  Hide();
  if (!Button(tilt)) return;
  shown_ = tilt;
  time_ = 0;
  if (hand) hand->object().SetActive(true);
  eng::Log::Info(tilt > 0 ? "Tilt hint: tilt left" : "Tilt hint: tilt right");
}

void TiltHint::Hide() {
  RoadHoldButton* button = Button(shown_);
  // A held button keeps the size its press gave it.
  if (button && !button->held()) button->transform().SetLocalScale(eng::Vec3::One());
  if (hand) hand->object().SetActive(false);
  shown_ = 0;
}

void TiltHint::Update() {
  RoadHoldButton* button = Button(shown_);
  if (!button) return;
  const Scenes::RoadSceneManager* road =
      easyDriving ? easyDriving->roadSceneManager.get() : nullptr;
  if (button->held() || !road || road->IsGameOver) return Hide();
  time_ += world().deltaTime();
  // 0 at rest, 1 at the deepest point of the press, once every pressSeconds.
  const float press = 0.5f - 0.5f * std::cos(kTau * time_ / pressSeconds);
  // The button swells while the hand rises and is back to its size when the finger lands.
  const float s = 1 + (breathScale - 1) * (1 - press);
  button->transform().SetLocalScale({s, s, 1});
  if (!hand) return;
  const auto* at = button->object().GetComponent<eng::RectTransform>();
  if (!at) return;
  hand->anchoredPosition = at->anchoredPosition + fingertip + eng::Vec2{0, pressLift * (1 - press)};
}

}  // namespace Road::UI
