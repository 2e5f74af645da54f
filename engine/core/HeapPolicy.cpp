#include "engine/core/HeapPolicy.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace eng {

// glibc starts by mapping blocks past 128 KiB on their own, but raises that threshold to the
// largest such block freed so far: after the first scene's art is let go, every later
// texture is carved from the heap, whose freed pages mostly stay with the process (a round
// of every road grew it by about 100 MB). A threshold set once stays where it is.
void KeepLargeBlocksApart() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace eng
