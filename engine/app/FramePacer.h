// FramePacer: keeps a loop at or below a frame rate when nothing else (vertical sync) paces
// it. Frames are due on a fixed grid of 1/fps seconds, so the waits, rounded up to whole
// milliseconds by the platform, never add up to a rate above the target; a loop that falls
// more than a frame behind starts a new grid instead of rushing to catch up.
#pragma once

namespace eng {

class FramePacer {
 public:
  // Seconds to wait after a frame that ended at `now` (seconds on any steady clock) for
  // `fps` frames a second; 0 when the frame is already late. fps <= 0 stands for 60.
  double WaitAfterFrame(double now, int fps);

 private:
  double nextDue_ = -1;
};

}  // namespace eng
