// CardFinger: what a table card needs to follow the finger that pressed it. The UI hands a
// card its press; the card then reads that finger itself every frame until it lifts, so that
// a scroll view taking the drag does not cut the press short.
#pragma once

#include <optional>

#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"

namespace Garage::Table {

struct CardFinger {
  int fingerId = 0;
  eng::Vec2 lastPosition;

  // The finger's touch this frame; none once it has gone.
  std::optional<eng::Touch> Current();
  static bool IsLifting(const std::optional<eng::Touch>& touch) {
    return !touch || touch->phase == eng::TouchPhase::Ended ||
           touch->phase == eng::TouchPhase::Canceled;
  }
};

// The sideways distance without sign and the upward distance with sign (screen y grows up).
inline eng::Vec2 TouchDifference(eng::Vec2 pointer, eng::Vec2 start) {
  const float dx = pointer.x - start.x;
  return {dx < 0 ? -dx : dx, pointer.y - start.y};
}

// Whether the garage lets the table's cards be pressed (Build mode, or no garage at all).
bool CardsAcceptPresses();

// Tells a scroll view (none: nothing) the drag is over, with a fresh pointer record, so that
// it stops following the finger.
void EndScrollDrag(eng::ScrollRect* scrollView);

}  // namespace Garage::Table
