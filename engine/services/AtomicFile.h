// Whole-file replacement that a crash, a kill or a power cut cannot tear: every save and
// preferences file (and `carsave write`) goes through WriteFileAtomically. Afterwards the
// file holds either its old bytes or the new ones, never a mix, and two writers of one file
// never share a temporary.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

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

}  // namespace eng
