/*
 * Turns pointer events and frame time into either an opening or a refused tap. A press starts the
 * count, Update advances it and lights the ring, and whichever comes first, the full time or the
 * release, clears holding_ so that the other does nothing.
 */
#include "Scripts/Tools/GrownUpsGate.h"

#include <algorithm>

#include "Utils/Managers/SoundManager.h"
#include "Utils/NoShake.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Tools {

void GrownUpsGate::Awake() {
  if (!wiggled) wiggled = &transform();
  ShowRing(0);
}

void GrownUpsGate::VisitRefs(eng::RefVisitor& v) {
  for (auto& dot : ringDots) v(dot);
  v(wiggled);
}

float GrownUpsGate::progress() const {
  // A hold time of zero or less would otherwise be divided by.
  if (!holding_ || holdSeconds <= 0) return 0;
  return std::min(1.f, held_ / holdSeconds);
}

void GrownUpsGate::OnPointerDown(eng::PointerEventData&) {
  holding_ = true;
  held_ = 0;
}

void GrownUpsGate::OnPointerUp(eng::PointerEventData&) {
  if (!holding_) return;  // opened already, or slid off
  holding_ = false;
  ShowRing(0);
  Wiggle();
  onTap.Raise();
}

void GrownUpsGate::OnPointerExit(eng::PointerEventData&) {
  holding_ = false;
  ShowRing(0);
}

// A hold cut short by hiding the control must not go on counting when it shows again.
void GrownUpsGate::OnDisable() {
  holding_ = false;
  ShowRing(0);
}

void GrownUpsGate::Update() {
  if (!holding_) return;
  held_ += eng::Time::unscaledDeltaTime();
  ShowRing(progress());
  // The small margin keeps float rounding in the summed frame times from costing an extra frame.
  if (held_ + 1e-4f < holdSeconds) return;
  // Cleared before onOpen is raised, so the release that follows is not taken for a tap.
  holding_ = false;
  ShowRing(0);
  onOpen.Raise();
}

void GrownUpsGate::ShowRing(float fraction) {
  // Rounds down to whole dots: with 8 dots, a fraction of 0.55 gives 4.4 and lights 4.
  const int lit = int(fraction * float(ringDots.size()) + 1e-4f);
  for (int i = 0; i < int(ringDots.size()); ++i)
    if (ringDots[i]) ringDots[i]->SetActive(i < lit);
}

void GrownUpsGate::Wiggle() {
  SoundManager::Play(audioNo, 1, 1);
  if (wiggled) Utils::ShakeNo(*wiggled, wiggleDegrees);
}

}  // namespace Tools
