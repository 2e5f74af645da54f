#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

// A loop driven by a fake clock: each frame takes `work` seconds, then waits what the pacer
// asks, rounded up to whole milliseconds as SDL_Delay would sleep. Returns frames a second.
double RunLoop(FramePacer& pacer, int fps, double work, int frames) {
  double now = 0;
  for (int i = 0; i < frames; ++i) {
    now += work;
    now += std::ceil(pacer.WaitAfterFrame(now, fps) * 1000) / 1000;
  }
  return frames / now;
}

TEST(FramePacer, AnIdleLoopRunsAtTheTargetNotAbove) {
  for (int fps : {30, 60, 144}) {
    FramePacer pacer;
    const double rate = RunLoop(pacer, fps, 0.0, 600);
    EXPECT_LE(rate, fps + 1e-9) << fps;
    EXPECT_GT(rate, fps * 0.97) << fps;
  }
}

TEST(FramePacer, NoTargetMeansSixty) {
  FramePacer pacer;
  EXPECT_LE(RunLoop(pacer, -1, 0.001, 300), 60 + 1e-9);
}

TEST(FramePacer, ASlowFrameIsNotMadeUpByRushingTheNextOnes) {
  FramePacer pacer;
  double now = 0;
  EXPECT_GT(pacer.WaitAfterFrame(now, 60), 0);
  now = 1.0;  // a frame that took a whole second
  EXPECT_NEAR(pacer.WaitAfterFrame(now, 60), 1.0 / 60, 1e-9);
}

}  // namespace
}  // namespace eng
