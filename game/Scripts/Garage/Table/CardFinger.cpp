/*
 * Tracks one finger by its id across frames and gives the table's cards their shared press rules.
 */
#include "Scripts/Garage/Table/CardFinger.h"

#include "Scripts/Scenes/GarageSceneManager.h"

namespace Garage::Table {

std::optional<eng::Touch> CardFinger::Current() {
  for (const eng::Touch& t : eng::Input::touches()) {
    if (t.fingerId != fingerId) continue;
    // Kept after the touch is gone, so a release can still measure how far the finger moved.
    lastPosition = t.position;
    return t;
  }
  return std::nullopt;
}

void CardPress::Begin(const eng::PointerEventData& e) {
  finger_ = {e.pointerId, e.position};
  following_ = true;
}

CardPress::Step CardPress::Follow() {
  if (!following_) return Step::None;
  if (!CardFinger::IsLifting(finger_.Current())) return Step::Held;
  // Cleared first, so Lifted is reported once per press and later frames give None.
  following_ = false;
  return Step::Lifted;
}

bool CardsAcceptPresses() {
  const auto* garage = Scenes::GarageSceneManager::Instance;
  return !garage || garage->currentGarageMode == GarageMode::Build;
}

void EndScrollDrag(eng::ScrollRect* scrollView) {
  if (!scrollView) return;
  eng::PointerEventData fresh;
  scrollView->OnEndDrag(fresh);
}

}  // namespace Garage::Table
