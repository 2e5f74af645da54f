/*
 * Folds the platform's reports into four flags and tells the caller only when their combined state
 * flips.
 */
#include "engine/app/HiddenState.h"

namespace eng {

HiddenState::Change HiddenState::Apply(Sight report) {
  const bool before = paused();
  switch (report) {
    case Sight::Minimized:
      minimized_ = true;
      break;
    case Sight::Hidden:
      hidden_ = true;
      break;
    case Sight::FocusLost:
      unfocused_ = true;
      break;
    case Sight::Background:
      background_ = true;
      break;
    case Sight::Foreground:
      background_ = false;
      break;
    case Sight::FocusGained:
      unfocused_ = false;
      [[fallthrough]];
    case Sight::Restored:
    case Sight::Shown:
      minimized_ = hidden_ = false;
      break;
    case Sight::Touched:
      unfocused_ = false;
      break;
  }
  // Minimized and then FocusLost gives Paused, then None: the app was already out of sight.
  // Resumed comes only once the last flag clears.
  if (before == paused()) return Change::None;
  return before ? Change::Resumed : Change::Paused;
}

}  // namespace eng
