/*
 * Keeps the pending list and numbers its records from a counter. Add stores a record under a new
 * id, SetReschedule and Remove find it again by that id, and TakeDue offers the due ones to a
 * callback in time order. Restore takes a saved list and counter as they are, without checking
 * them against each other.
 */
#include "engine/services/NotificationsQueue.h"

#include <algorithm>

namespace eng {

const PendingRecord& NotificationsQueue::Add(Notification notification, bool reschedule) {
  if (nextId_ >= kLastId) Renumber();
  notification.id = nextId_++;
  records_.push_back({std::move(notification), reschedule});
  return records_.back();
}

void NotificationsQueue::Renumber() {
  nextId_ = 1;
  for (auto& r : records_) r.notification.id = nextId_++;
}

bool NotificationsQueue::SetReschedule(int id, bool reschedule) {
  for (auto& r : records_)
    if (r.notification.id == id) {
      const bool changed = r.reschedule != reschedule;
      r.reschedule = reschedule;
      return changed;
    }
  return false;
}

bool NotificationsQueue::Remove(int id) {
  return std::erase_if(records_, [id](const PendingRecord& r) { return r.notification.id == id; }) >
         0;
}

NotificationsQueue::Taken NotificationsQueue::TakeDue(LocalTime now, const Show& show) {
  std::vector<PendingRecord*> due;
  for (auto& r : records_)
    if (r.notification.deliveryTime <= now) due.push_back(&r);
  std::stable_sort(due.begin(), due.end(), [](const PendingRecord* a, const PendingRecord* b) {
    return a->notification.deliveryTime < b->notification.deliveryTime;
  });
  Taken taken;
  // due points into records_, so removal waits until the loop is over, and show must not change
  // this queue meanwhile.
  std::vector<int> gone;
  for (PendingRecord* r : due) {
    // The comparison is strict: a record exactly 7 days late is still shown.
    if (!r->reschedule && now - r->notification.deliveryTime > kLateDeliveryWindow) {
      taken.expired.push_back(*r);
    } else if (show(r->notification)) {
      taken.delivered.push_back(*r);
    } else {
      break;
    }
    gone.push_back(*r->notification.id);
  }
  for (int id : gone) Remove(id);
  return taken;
}

void NotificationsQueue::Restore(std::vector<PendingRecord> records, int nextId) {
  records_ = std::move(records);
  nextId_ = nextId;
}

}  // namespace eng
