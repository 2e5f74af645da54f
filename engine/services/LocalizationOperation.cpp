#include "engine/services/LocalizationOperation.h"

#include "engine/core/World.h"

namespace eng {

bool NextFrameResume::await_suspend(std::coroutine_handle<> h) const {
  World* world = World::Current();
  if (!world) return false;
  // A wait of 0 ms is due at once, and delays are only resumed at the start of a Step.
  world->ResumeAfter(h, 0);
  return true;
}

}  // namespace eng
