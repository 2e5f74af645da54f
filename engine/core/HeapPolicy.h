// HeapPolicy: how the process's heap treats large blocks and threads. Art's pixels and a
// software GL driver's textures are megabytes each and come and go with every scene; each
// gets pages of its own that go back to the system the moment it is freed, and the threads
// share a couple of heaps instead of each keeping freed pages of its own.
#pragma once

namespace eng {

// Call first thing in main, before any thread starts: glibc settles the number of heaps when
// the first thread asks for one, and a later setting is not heard. Does nothing where the C
// library has no such settings.
void KeepLargeBlocksApart();

}  // namespace eng
