// The game's content folder for tests: CTest hands every suite its path in BB_CONTENT_DIR
// (see tests/CMakeLists.txt); a suite started by hand from the checkout's root finds it too.
#pragma once

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path TestContentDir() {
  const char* dir = std::getenv("BB_CONTENT_DIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("content");
}
