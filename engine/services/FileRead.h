// Reading a whole small file without ever blocking or throwing: only a regular file is read
// (a folder, a FIFO or a device in its place is a failure, and a FIFO is never waited on),
// and every failure comes back with its reason and the path, for the caller to log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct FileRead {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Missing;
  std::vector<std::uint8_t> bytes;  // when Read: at most limit + 1 bytes, so a longer file shows
  std::string error;                // when Failed: what failed, naming the file
};

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace eng
