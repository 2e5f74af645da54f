/*
 * Shifts the kept copies one age up, dropping the oldest, then puts the damaged file in the freed
 * newest slot.
 */
#include "engine/services/DamagedFile.h"

namespace eng {

namespace fs = std::filesystem;

fs::path DamagedCopyName(const fs::path& path, int age) {
  return path.string() + (age == 0 ? ".bad" : ".bad." + std::to_string(age));
}

std::string KeepDamagedFile(const fs::path& path, KeepAside how) {
  std::error_code ec;
  fs::remove(DamagedCopyName(path, kKeptDamagedCopies - 1), ec);
  // Runs from oldest to newest so each target is free: with three copies, ".bad.1" becomes
  // ".bad.2" before ".bad" becomes ".bad.1". A failed rename stops here, before the newest copy
  // could be overwritten.
  for (int age = kKeptDamagedCopies - 2; age >= 0; --age) {
    const fs::path from = DamagedCopyName(path, age);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, DamagedCopyName(path, age + 1), ec);
    if (ec) return "cannot move " + from.string() + " aside: " + ec.message();
  }
  const fs::path to = DamagedCopyName(path, 0);
  if (how == KeepAside::Move) {
    fs::rename(path, to, ec);
  } else {
    fs::copy_file(path, to, fs::copy_options::overwrite_existing, ec);
  }
  if (ec) return "cannot keep " + path.string() + " as " + to.string() + ": " + ec.message();
  return "";
}

}  // namespace eng
