// HiddenState: whether the app is out of sight, from what the platform reports of its window
// and its life (minimised, hidden, focus lost, sent to the background). While any of these
// holds the app idles: no frames, no sound, no game clock. Each report clears only what its
// counterpart set, except that a window restored, shown or given focus is on the screen again
// whatever the order its reports come in; a touch on the window means it has the player's eye.
#pragma once

namespace eng {

enum class Sight {
  Minimized,
  Restored,
  Hidden,
  Shown,
  FocusLost,
  FocusGained,
  Background,
  Foreground,
  Touched,
};

class HiddenState {
 public:
  enum class Change { None, Paused, Resumed };

  // The change this report makes: Paused when the app has just gone out of sight, Resumed
  // when it has just come back, None otherwise.
  Change Apply(Sight report);
  bool paused() const { return minimized_ || hidden_ || unfocused_ || background_; }

 private:
  bool minimized_ = false, hidden_ = false, unfocused_ = false, background_ = false;
};

}  // namespace eng
