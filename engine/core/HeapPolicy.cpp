#include "engine/core/HeapPolicy.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {

// glibc starts by mapping blocks past 128 KiB on their own, but raises that threshold to the
// largest such block freed so far: after the first scene's art is let go, every later
// texture is carved from the heap, whose freed pages mostly stay with the process. A
// threshold set once stays where it is. At 64 KiB it also takes in the blocks a software GL
// driver (Mesa's llvmpipe) records each frame's commands in, a hundred or so of 64 KiB a
// frame: carved from the heap among the game's own small objects, they left it holey, and
// the car screen held 10 MB more after the first round of roads than before it (5 with
// them mapped apart, which also cost the driver's threads less time in all).
// Every thread that rasterizes art (and each band of a large picture) would also get a heap
// of its own, up to eight per core, each keeping megabytes of freed pages: two are shared by
// all (a round of every road and back ended 80 MB lower with them, and peaked 60 MB lower).
void KeepLargeBlocksApart() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace eng
