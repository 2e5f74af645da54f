// The notifications waiting for their time, as a plain list any scheduler (and the pending
// file) shares. Ids are not reused, short of the counter running out after two billion of them:
// it is kept with the list, so an old handle cannot cancel a newer notification.
#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/NotificationsClock.h"

namespace eng {

// A notification as the game fills it in before scheduling it.
struct Notification {
  std::optional<int> id;  // given by the scheduler when scheduled
  std::string title;
  std::string body;
  std::string group;  // the channel it is filed under
  LocalTime deliveryTime{};
  std::string smallIcon;  // empty: the app's own
  std::string largeIcon;
  std::optional<int> badgeNumber;

  bool operator==(const Notification&) const = default;
};

struct PendingRecord {
  Notification notification;  // always has an id
  // Delivered however late it comes due; without it, one found more than
  // NotificationsQueue::kLateDeliveryWindow past its time expires instead.
  bool reschedule = false;

  bool operator==(const PendingRecord&) const = default;
};

class NotificationsQueue {
 public:
  // Ids and the counter kept with them (the next id to give) run from 1 to kLastId.
  static constexpr int kLastId = std::numeric_limits<int>::max() - 1;
  // A "come back" nudge weeks late is stale; a day late (the computer was off) is not.
  static constexpr std::chrono::seconds kLateDeliveryWindow = std::chrono::days{7};

  struct Taken {
    std::vector<PendingRecord> delivered;
    std::vector<PendingRecord> expired;
  };
  // Shows a notification; false when it could not be shown (it stays pending).
  using Show = std::function<bool(const Notification&)>;

  // Gives `notification` the next id and keeps it; returns the record kept. A spent counter
  // (only a hand-made file gets there) numbers the pending ones afresh from 1 first, so that
  // every id stays below the counter and what is saved always loads back.
  const PendingRecord& Add(Notification notification, bool reschedule);
  bool SetReschedule(int id, bool reschedule);
  bool Remove(int id);
  void Clear() { records_.clear(); }

  // Takes out, earliest first, every record due at `now`: expired ones, and those `show`
  // accepts. The first refusal stops the round and keeps it and the rest for a later one.
  Taken TakeDue(LocalTime now, const Show& show);

  const std::vector<PendingRecord>& records() const { return records_; }
  int nextId() const { return nextId_; }
  // For the pending file: ids at or above nextId are refused by the loader.
  void Restore(std::vector<PendingRecord> records, int nextId);

  bool operator==(const NotificationsQueue&) const = default;

 private:
  void Renumber();

  std::vector<PendingRecord> records_;
  int nextId_ = 1;
};

}  // namespace eng
