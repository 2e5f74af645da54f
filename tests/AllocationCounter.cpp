/*
 * Replaces the global operator new and delete so that sizes requested between Start and Stop add
 * up in an atomic total, on whichever thread they happen. Memory comes from malloc and goes back
 * through free.
 */
#include "tests/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_allocated{0};
}  // namespace

namespace allocation {
void Start() {
  g_allocated = 0;
  g_counting = true;
}
std::size_t Stop() {
  g_counting = false;
  return g_allocated;
}
}  // namespace allocation

void* operator new(std::size_t n) {
  // A zero-size request adds 0 though malloc gets 1; frees subtract nothing.
  if (g_counting.load(std::memory_order_relaxed)) g_allocated += n;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
