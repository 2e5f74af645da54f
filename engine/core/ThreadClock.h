// ThreadClock: the processor time the calling thread has used, in seconds. Work other threads
// do for it (a GL driver's, the rasterizer's workers) is not counted; a wait is not either.
#pragma once

namespace eng {

double ThreadCpuSeconds();

}  // namespace eng
