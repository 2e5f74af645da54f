// Whole-file replacement that a crash, a kill or a power cut cannot tear: every save and
// preferences file (and `carsave write`) goes through WriteFileAtomically. Afterwards the
// file holds either its old bytes or the new ones, never a mix, and two writers of one file
// never share a temporary. A writer killed mid-write leaves its temporary behind;
// RemoveStaleTemporaries clears those at the next start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct FileWriteResult {
  bool ok = true;
  std::string error;  // what failed, naming the file
};

// Writes the bytes to a temporary file of a unique name next to `path` (created exclusively),
// syncs it, renames it over `path` and syncs the folder. On any failure the temporary is
// removed and `path` keeps its previous content.
FileWriteResult WriteFileAtomically(const std::filesystem::path& path,
                                    std::span<const std::uint8_t> bytes);
FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

// Removes the temporaries WriteFileAtomically left in `folder` (not below it) that are older
// than this process: their writers are gone. Never throws; says what it removed and what failed.
struct StaleSweep {
  std::vector<std::filesystem::path> removed;
  std::vector<std::string> errors;
};
StaleSweep RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace eng
