// Damaged files are never thrown away: they may be all that is left of a child's car. A
// damaged file is kept aside as "<file>.bad"; the copy kept before it moves to
// "<file>.bad.1", and so on, so a second damaged file never overwrites the first. Only the
// kKeptDamagedCopies newest copies stay; older ones are dropped.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

inline constexpr int kKeptDamagedCopies = 3;

enum class KeepAside { Copy, Move };

// Empty on success, else what failed. With Move the damaged file is gone from its place
// afterwards; with Copy it stays.
std::string KeepDamagedFile(const std::filesystem::path& path, KeepAside how);

// The names of the kept copies, newest first: "<file>.bad", "<file>.bad.1", ...
std::filesystem::path DamagedCopyName(const std::filesystem::path& path, int age);

}  // namespace eng
