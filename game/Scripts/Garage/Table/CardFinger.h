// CardFinger: what a table card needs to follow the finger that pressed it. The UI hands a
// card its press; the card then reads that finger itself every frame until it lifts, so that
// a scroll view taking the drag does not cut the press short.
#pragma once

#include <optional>

#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"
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

// A press a card follows from the UI's press until its finger lifts.
class CardPress {
 public:
  enum class Step { None, Held, Lifted };
  void Begin(const eng::PointerEventData& e);
  // This frame of the press: its finger still down, just lifted, or no press being followed.
  Step Follow();
  eng::Vec2 lastPosition() const { return finger_.lastPosition; }

 private:
  CardFinger finger_;
  bool following_ = false;
};

// The press handling every kind of card shares: its own press fields (isTouchMe,
// startDragPostiton, canClick) and, every frame of the press, OnCardDrag() until the finger
// lifts, then OnCardRelease().
template <class Card>
void StartCardPress(Card& card, const eng::PointerEventData& e, CardPress& press) {
  if (!CardsAcceptPresses()) return;
  card.isTouchMe = true;
  card.startDragPostiton = e.position;
  card.canClick = true;
  press.Begin(e);
}

template <class Card>
void FollowCardPress(Card& card, CardPress& press) {
  switch (press.Follow()) {
    case CardPress::Step::Held:
      card.OnCardDrag();
      break;
    case CardPress::Step::Lifted:
      card.OnCardRelease();
      break;
    case CardPress::Step::None:
      break;
  }
}

// Tells a scroll view (none: nothing) the drag is over, with a fresh pointer record, so that
// it stops following the finger.
void EndScrollDrag(eng::ScrollRect* scrollView);

}  // namespace Garage::Table
