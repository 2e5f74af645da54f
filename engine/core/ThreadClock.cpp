#include "engine/core/ThreadClock.h"

#include <chrono>
#include <ctime>

namespace eng {

double ThreadCpuSeconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return double(t.tv_sec) + t.tv_nsec * 1e-9;
#endif
  // Without a thread clock, the wall clock: an upper bound.
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace eng
