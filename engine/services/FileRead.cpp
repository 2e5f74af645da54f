/*
 * Opens the path, checks what was opened, then reads up to one byte past the limit, turning each
 * failure into a status and message.
 */
#include "engine/services/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

FileRead Failed(const std::filesystem::path& path, const std::string& why) {
  return {FileRead::Status::Failed, {}, "cannot read " + path.string() + ": " + why};
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t limit) {
  // Non-blocking, so that a FIFO put in a file's place cannot stop the game on its open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return Failed(path, std::strerror(errno));
  }
  struct stat st {};
  FileRead out;
  // Asks about the open descriptor, not the path, so the file checked is the one read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    out = Failed(path, std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    out = Failed(path, "not a regular file");
  } else {
    out.status = FileRead::Status::Read;
    try {
      // With a limit of 100, a 5000-byte file yields 101 bytes, which tells the caller it is too
      // long.
      out.bytes.resize(limit + 1);
    } catch (const std::bad_alloc&) {
      out = Failed(path, "out of memory");
    }
    std::size_t done = 0;
    while (out.status == FileRead::Status::Read && done < out.bytes.size()) {
      const ssize_t n = ::read(fd, out.bytes.data() + done, out.bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) out = Failed(path, std::strerror(errno));
      // Zero is the end of the file; a negative count has already been recorded as a failure.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (out.status == FileRead::Status::Read) out.bytes.resize(done);
  }
  ::close(fd);
  return out;
}

}  // namespace eng
