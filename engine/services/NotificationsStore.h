// NotificationsStore: the pending notifications kept in one JSON file, so a reminder
// survives the game being closed and can be delivered by another process (the daily timer).
// Writes go through WriteFileAtomically, so a crash never leaves half a file. A file that cannot be
// read is moved aside to
// "<file>.bad", logged, replaced by an empty one and read as empty: it never stops the game. So is
// a file larger than 64 KiB or with more than 16 pending notifications, unread past its bound.
//
// Lock() serialises the read-change-write of the game and the timer, so neither undoes
// the other's change nor delivers a notification the other has already shown.
#pragma once

#include <filesystem>

#include "engine/services/NotificationsQueue.h"

namespace eng {

class NotificationsStore {
 public:
  explicit NotificationsStore(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }

  // A missing file is an empty queue.
  NotificationsQueue Load() const;
  // False, with the reason logged, when the file could not be replaced (the old one stays).
  bool Save(const NotificationsQueue& queue) const;

  // Held for its lifetime (an advisory lock on "<file>.lock"); without a lock file it goes on
  // unlocked, with the reason logged.
  class Lock {
   public:
    explicit Lock(const NotificationsStore& store);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    int fd_ = -1;
  };

 private:
  std::filesystem::path file_;
};

}  // namespace eng
