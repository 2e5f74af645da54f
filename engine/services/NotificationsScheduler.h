// NotificationScheduler: local notifications, as a component. A scheduler first runs its
// initialisation with the app's channels, a routine over several frames; until it reports
// itself initialised it creates nothing and refuses every other call quietly. Then the app
// creates a notification, fills it in and schedules it; the scheduler shows it at its
// delivery time (logging "Reminder delivered: <title>") and raises
// LocalNotificationDelivered, or raises LocalNotificationExpired for one that came due so
// long ago that it is stale (see PendingRecord::reschedule).
//
// Concrete schedulers: DesktopNotificationScheduler (pending file + the desktop's
// notification service) and TestNotificationScheduler (fake clock, in memory).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/NotificationsQueue.h"

namespace eng {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

class NotificationScheduler;

// What Schedule returns: the notification as scheduled (with its id) and its reschedule
// flag. A copy: it stays readable after the notification is delivered or cancelled.
class PendingNotification {
 public:
  PendingNotification() = default;
  PendingNotification(Ref<NotificationScheduler> scheduler, PendingRecord record)
      : scheduler_(scheduler), record_(std::move(record)) {}

  const Notification& notification() const { return record_.notification; }
  bool Reschedule() const { return record_.reschedule; }
  // Changes the flag the scheduler keeps too, while the notification is pending.
  void SetReschedule(bool reschedule);

 private:
  Ref<NotificationScheduler> scheduler_;
  PendingRecord record_;
};

class NotificationScheduler : public Component {
 public:
  Event<const PendingNotification&> LocalNotificationDelivered;
  Event<const PendingNotification&> LocalNotificationExpired;

  // Starts the initialisation; a call while it runs or after it is ignored.
  void Initialize(std::vector<NotificationChannel> channels);
  bool Initialized() const { return initialized_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }

  // A blank notification to fill in; none until initialised.
  std::optional<Notification> CreateNotification() const;
  // Keeps a copy to deliver at its time. Before the initialisation the result has no id and
  // nothing is kept.
  PendingNotification Schedule(Notification notification);
  void CancelAllNotifications();
  void CancelNotification(int id);
  std::vector<PendingRecord> Pending();
  bool SetReschedule(int id, bool reschedule);

  // The local time the scheduler delivers by.
  virtual LocalTime Now() const = 0;
  // Delivers what is due now; the scheduler also does this on its own while it runs.
  void DeliverDue();

 protected:
  // One step of the initialisation per frame, from step 0 (in the frame Initialize is
  // called) until a step returns true.
  virtual bool InitializeStep(int step) = 0;
  // Shows one notification on the device; false when it could not be shown now.
  virtual bool Show(const Notification& notification) = 0;
  // Runs `change` on the pending list and returns whether it changed anything; a scheduler
  // that stores the list elsewhere reads it before and writes it after.
  virtual bool Edit(const std::function<bool(NotificationsQueue&)>& change);
  // Brings queue_ up to date with where the list is stored, for reading only.
  virtual void Refresh() {}

  void OnDisable() override;

  NotificationsQueue queue_;

 private:
  Routine RunInitialization();

  std::vector<NotificationChannel> channels_;
  bool initializing_ = false;
  bool initialized_ = false;
};

}  // namespace eng
