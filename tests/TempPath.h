// A path inside a temp folder of this test process alone: CTest runs the tests of one suite
// in parallel processes, so fixed names shared between them would race.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path UniqueTempPath(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("bb-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir / name;
}
