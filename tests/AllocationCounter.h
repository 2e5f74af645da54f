// Counts the bytes a piece of code allocates with operator new (in total, not at the peak).
// Linking AllocationCounter.cpp into a binary replaces its global operator new and delete.
#pragma once

#include <cstddef>

namespace allocation {

void Start();
std::size_t Stop();  // bytes allocated since Start

template <class F>
std::size_t CountedBy(F&& f) {
  Start();
  f();
  return Stop();
}

}  // namespace allocation
