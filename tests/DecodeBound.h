// What decoding any save may allocate in total, hostile or not: a fixed multiple of the
// input's size plus a base. The hostile-save tests and the fuzz harness hold decoding to it.
#pragma once

#include <cstddef>

namespace decode_bound {
inline constexpr std::size_t kAllocatedPerInputByte = 512;
inline constexpr std::size_t kAllocatedBase = 2 * 1024 * 1024;
}  // namespace decode_bound
