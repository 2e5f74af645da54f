// TouchPhases: hands each of this frame's touches to the receiver's handler for its phase:
// TouchBegan, TouchMoved, TouchEnded (ended and cancelled alike); a touch resting in place goes
// to none. The touches are copied first, so handlers may change what the input holds; the walk
// stops as soon as keepGoing() answers false after a touch.
#pragma once

#include <vector>

#include "engine/input/Input.h"

namespace eng {

template <class Receiver, class KeepGoing>
void HandTouchesByPhase(Receiver& receiver, KeepGoing&& keepGoing) {
  const std::vector<Touch> touches = Input::touches();
  for (const Touch& touch : touches) {
    switch (touch.phase) {
      case TouchPhase::Began:
        receiver.TouchBegan(touch);
        break;
      case TouchPhase::Moved:
        receiver.TouchMoved(touch);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        receiver.TouchEnded(touch);
        break;
      case TouchPhase::Stationary:
        break;
    }
    if (!keepGoing()) return;
  }
}

template <class Receiver>
void HandTouchesByPhase(Receiver& receiver) {
  HandTouchesByPhase(receiver, [] { return true; });
}

}  // namespace eng
