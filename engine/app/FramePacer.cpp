/*
 * Moves a stored due time on by one frame budget per call and returns what remains until then.
 */
#include "engine/app/FramePacer.h"

namespace eng {

double FramePacer::WaitAfterFrame(double now, int fps) {
  const double budget = 1.0 / (fps > 0 ? fps : 60);
  if (nextDue_ < 0 || now - nextDue_ > budget) nextDue_ = now;
  nextDue_ += budget;
  return nextDue_ > now ? nextDue_ - now : 0;
}

}  // namespace eng
