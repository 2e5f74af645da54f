#include "engine/services/NotificationsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/FileRead.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr int kFormatVersion = 1;
// The game keeps one reminder pending and the timer delivers it; a few more leave room for a
// game that grows. A file past either bound was not written by the game, and reading it
// whole would stall the garage that opens it.
constexpr size_t kMaxPending = 16;
constexpr std::size_t kMaxFileBytes = 64 * 1024;

json ToJson(const PendingRecord& r) {
  const Notification& n = r.notification;
  json out = {{"id", *n.id},
              {"title", n.title},
              {"body", n.body},
              {"group", n.group},
              {"deliveryTime", FormatLocalTime(n.deliveryTime)},
              {"smallIcon", n.smallIcon},
              {"largeIcon", n.largeIcon},
              {"reschedule", r.reschedule}};
  if (n.badgeNumber) out["badgeNumber"] = *n.badgeNumber;
  return out;
}

// Throws std::runtime_error (or a json error) with what is wrong.
PendingRecord FromJson(const json& in) {
  PendingRecord r;
  Notification& n = r.notification;
  n.id = in.at("id").get<int>();
  n.title = in.at("title").get<std::string>();
  n.body = in.at("body").get<std::string>();
  n.group = in.at("group").get<std::string>();
  const auto time = ParseLocalTime(in.at("deliveryTime").get<std::string>());
  if (!time) throw std::runtime_error("bad deliveryTime");
  n.deliveryTime = *time;
  n.smallIcon = in.at("smallIcon").get<std::string>();
  n.largeIcon = in.at("largeIcon").get<std::string>();
  if (in.contains("badgeNumber")) n.badgeNumber = in.at("badgeNumber").get<int>();
  r.reschedule = in.at("reschedule").get<bool>();
  return r;
}

NotificationsQueue Parse(const std::string& text) {
  const json doc = json::parse(text);
  if (doc.at("version").get<int>() != kFormatVersion) throw std::runtime_error("unknown version");
  const int nextId = doc.at("nextId").get<int>();
  // One past the last id given: a counter at the int limit would overflow on the next one.
  if (nextId < 1 || nextId > NotificationsQueue::kLastId)
    throw std::runtime_error("bad nextId " + std::to_string(nextId));
  std::vector<PendingRecord> records;
  std::set<int> ids;
  const json& pending = doc.at("pending");
  if (pending.size() > kMaxPending)
    throw std::runtime_error(std::to_string(pending.size()) + " pending, more than " +
                             std::to_string(kMaxPending));
  for (const json& entry : pending) {
    records.push_back(FromJson(entry));
    const int id = *records.back().notification.id;
    if (id < 1 || id >= nextId || !ids.insert(id).second)
      throw std::runtime_error("bad id " + std::to_string(id));
  }
  NotificationsQueue queue;
  queue.Restore(std::move(records), nextId);
  return queue;
}

void KeepAside(const std::filesystem::path& file, const std::string& reason) {
  const auto bad = std::filesystem::path(file.string() + ".bad");
  std::error_code ec;
  std::filesystem::rename(file, bad, ec);
  Log::Error("Pending notifications in " + file.string() + " cannot be read (" + reason +
             "); kept as " + bad.string() + ", starting with none");
}

}  // namespace

NotificationsQueue NotificationsStore::Load() const {
  const auto read = ReadRegularFile(file_, kMaxFileBytes);
  if (read.status == FileRead::Status::Missing) return {};
  if (read.status == FileRead::Status::Failed) {
    // Read at every reminder change: the same failure is logged only the first time.
    static std::set<std::string> logged;
    if (logged.insert(read.error).second)
      Log::Error("Pending notifications: " + read.error + "; starting with none");
    return {};
  }
  const std::string text(read.bytes.begin(), read.bytes.end());
  try {
    if (text.size() > size_t(kMaxFileBytes))
      throw std::runtime_error("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return Parse(text);
  } catch (const std::exception& e) {
    KeepAside(file_, e.what());
    Save({});  // the timer and the next start read a good file again
    return {};
  }
}

bool NotificationsStore::Save(const NotificationsQueue& queue) const {
  json pending = json::array();
  for (const auto& r : queue.records()) pending.push_back(ToJson(r));
  const json doc = {{"version", kFormatVersion}, {"nextId", queue.nextId()}, {"pending", pending}};
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const FileWriteResult written = WriteFileAtomically(file_, doc.dump(2) + "\n");
  if (!written.ok) {
    Log::Error(written.error + "; pending notifications not saved");
    return false;
  }
  AppData::Flush();
  return true;
}

NotificationsStore::Lock::Lock(const NotificationsStore& store) {
  const std::string path = store.file_.string() + ".lock";
  std::error_code ec;
  std::filesystem::create_directories(store.file_.parent_path(), ec);
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
    Log::Error("Cannot lock " + path + "; editing pending notifications unlocked");
}

NotificationsStore::Lock::~Lock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
