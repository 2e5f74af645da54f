/*
 * Takes local notifications from initialisation to the events raised on delivery. Initialize
 * starts a routine that calls InitializeStep once a frame until it succeeds; before that, calls
 * that would change the list do nothing. Changes go through Edit, whose callback tells whether it
 * changed anything, so that a subclass can load and save around it. DeliverDue shows what is due
 * inside one Edit and raises the events afterwards.
 */
#include "engine/services/NotificationsScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace eng {

void PendingNotification::SetReschedule(bool reschedule) {
  record_.reschedule = reschedule;
  // The handle Schedule returns before initialisation has no scheduler and no id, so only its own
  // copy changes.
  if (scheduler_ && record_.notification.id)
    scheduler_->SetReschedule(*record_.notification.id, reschedule);
}

void NotificationScheduler::Initialize(std::vector<NotificationChannel> channels) {
  if (initializing_ || initialized_) return;
  channels_ = std::move(channels);
  initializing_ = true;
  StartCoroutine(RunInitialization());
}

Routine NotificationScheduler::RunInitialization() {
  for (int step = 0; !InitializeStep(step); ++step) co_await NextFrame{};
  initializing_ = false;
  initialized_ = true;
}

// The initialisation routine dies with the deactivation; a later Initialize starts over.
void NotificationScheduler::OnDisable() {
  // initialized_ is left alone: a scheduler that had finished stays initialised.
  initializing_ = false;
}

std::optional<Notification> NotificationScheduler::CreateNotification() const {
  if (!initialized_) return std::nullopt;
  return Notification{};
}

PendingNotification NotificationScheduler::Schedule(Notification notification) {
  if (!initialized_) return {};
  // An id left from an earlier scheduling is dropped, as Add gives a new one.
  notification.id.reset();
  PendingRecord kept;
  Edit([&](NotificationsQueue& q) {
    kept = q.Add(std::move(notification), false);
    return true;
  });
  return {this, kept};
}

void NotificationScheduler::CancelAllNotifications() {
  if (!initialized_) return;
  Edit([](NotificationsQueue& q) {
    const bool had = !q.records().empty();
    q.Clear();
    return had;
  });
}

void NotificationScheduler::CancelNotification(int id) {
  if (!initialized_) return;
  Edit([id](NotificationsQueue& q) { return q.Remove(id); });
}

std::vector<PendingRecord> NotificationScheduler::Pending() {
  Refresh();
  return queue_.records();
}

bool NotificationScheduler::SetReschedule(int id, bool reschedule) {
  if (!initialized_) return false;
  bool changed = false;
  Edit([&](NotificationsQueue& q) { return changed = q.SetReschedule(id, reschedule); });
  return changed;
}

void NotificationScheduler::DeliverDue() {
  if (!initialized_) return;
  Refresh();
  const LocalTime now = Now();
  // Looks before editing, so a call with nothing due skips the read and write that Edit costs when
  // the list is stored elsewhere.
  if (std::none_of(queue_.records().begin(), queue_.records().end(),
                   [now](const PendingRecord& r) { return r.notification.deliveryTime <= now; }))
    return;
  NotificationsQueue::Taken taken;
  Edit([&](NotificationsQueue& q) {
    taken = q.TakeDue(now, [this](const Notification& n) { return Show(n); });
    return !taken.delivered.empty() || !taken.expired.empty();
  });
  // The events wait until Edit has returned, so a handler can schedule or cancel without
  // disturbing TakeDue. A handler may also destroy this scheduler, hence the loops over a local
  // list and the check of self before each event.
  Ref<NotificationScheduler> self = this;
  for (const auto& r : taken.delivered) {
    Log::Info("Reminder delivered: " + r.notification.title);
    if (self) self->LocalNotificationDelivered.Raise(PendingNotification{self, r});
  }
  for (const auto& r : taken.expired) {
    Log::Info("Reminder expired: " + r.notification.title);
    if (self) self->LocalNotificationExpired.Raise(PendingNotification{self, r});
  }
}

bool NotificationScheduler::Edit(const std::function<bool(NotificationsQueue&)>& change) {
  return change(queue_);
}

}  // namespace eng
