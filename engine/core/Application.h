// Application: the app's life as the platform reports it. `quitting` is raised once, when the
// app is asked to quit (window closed, system back button, World::Quit); `pausing` with true
// when the app goes to the background (where phones may end it without asking) and with false
// when it comes back. Handlers run synchronously on the main thread, between frames or inside
// the frame that asked to quit.
#pragma once

#include "engine/core/Event.h"

namespace eng {

class Application {
 public:
  static inline Event<> quitting;
  static inline Event<bool> pausing;
};

}  // namespace eng
