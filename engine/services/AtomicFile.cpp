/*
 * Replaces files by writing a uniquely named temporary, syncing it and renaming it over the
 * target, and sweeps up temporaries left by earlier processes. The steps run in a fixed order, and
 * the first failure decides the error returned. TemporaryName and IsTemporaryName describe the
 * same name format and must change together, or the sweep stops recognising leftovers.
 */
#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <string_view>

namespace eng {
namespace {

// Taken as the process starts: a temporary older than this has no writer left.
const std::filesystem::file_time_type kProcessStart = std::filesystem::file_time_type::clock::now();

// Reads errno, so it is called before a cleanup call such as close or unlink can overwrite the
// cause.
std::string Describe(const std::string& what, const std::filesystem::path& p) {
  return what + " " + p.string() + ": " + std::strerror(errno);
}

// Unique across processes (pid), threads and calls (counter) and reused pids (random).
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  static const std::uint64_t salt =
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::string suffix = "." + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)) + "-" +
                             std::to_string(salt % 1000000007u) + ".tmp";
  // The suffix is added to the full path, so the temporary sits in the target's own folder and the
  // rename stays within one file system.
  return path.string() + suffix;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes: if 4 of 10 go out, the next call starts at offset 4
    // with 6 left.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is only durable once the folder's entry is on the disk too.
bool SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which means the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::filesystem::path& path,
                                    std::span<const std::uint8_t> bytes) {
  const std::filesystem::path tmp = TemporaryName(path);
  // O_EXCL refuses a name that already exists; returning here, before the unlink below, leaves
  // that other file alone.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return {false, Describe("cannot create", tmp)};
  bool ok = WriteAll(fd, bytes);
  std::string error = ok ? "" : Describe("cannot write", tmp);
  // Synced before the rename, otherwise a power cut could leave the new name on disk pointing at
  // incomplete data.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = Describe("cannot sync", tmp);
  }
  // The descriptor is closed after a failure too, but an earlier error message is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Describe("cannot close", tmp);
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = Describe("cannot rename over", path);
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return {false, error};
  }
  if (!SyncFolder(path.parent_path())) return {false, Describe("cannot sync the folder of", path)};
  return {};
}

FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

namespace {

// Reads one run of digits ending in `end` from the back of `name`; false when there is none.
bool TakeDigitsBack(std::string_view& name, char end) {
  size_t digits = 0;
  while (digits < name.size() && name[name.size() - 1 - digits] >= '0' &&
         name[name.size() - 1 - digits] <= '9')
    ++digits;
  // The size check comes before the index: a name made only of digits would otherwise be read
  // before its start.
  if (digits == 0 || digits == name.size() || name[name.size() - 1 - digits] != end) return false;
  name.remove_suffix(digits + 1);
  return true;
}

// The names TemporaryName makes: "<file>.<pid>-<counter>-<salt>.tmp", the file's name not empty.
bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (!name.ends_with(kSuffix)) return false;
  name.remove_suffix(kSuffix.size());
  // Takes salt, counter and pid from the back: "a.sav.12-0-7" shrinks to "a.sav.12-0", "a.sav.12",
  // then "a.sav".
  return TakeDigitsBack(name, '-') && TakeDigitsBack(name, '-') && TakeDigitsBack(name, '.') &&
         !name.empty();
}

}  // namespace

StaleSweep RemoveStaleTemporaries(const std::filesystem::path& folder) {
  StaleSweep sweep;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const auto& path = it->path();
    if (!IsTemporaryName(path.filename().string())) continue;
    std::error_code fileEc;
    // A failed last_write_time returns the earliest possible time, which would pass as old, so
    // fileEc is tested after it.
    if (!it->is_regular_file(fileEc) || it->last_write_time(fileEc) >= kProcessStart || fileEc)
      continue;
    if (std::filesystem::remove(path, fileEc))
      sweep.removed.push_back(path);
    else
      sweep.errors.push_back("cannot remove " + path.string() + ": " + fileEc.message());
  }
  // A folder that does not exist yet has nothing to sweep and is not reported.
  if (ec && ec != std::errc::no_such_file_or_directory)
    sweep.errors.push_back("cannot list " + folder.string() + ": " + ec.message());
  return sweep;
}

}  // namespace eng
