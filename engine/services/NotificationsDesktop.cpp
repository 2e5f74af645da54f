#include "engine/services/NotificationsDesktop.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AppData.h"
#include "engine/services/NotificationsLibnotify.h"
#include "engine/services/NotificationsStore.h"

namespace eng {

std::filesystem::path DesktopNotificationScheduler::PendingFile() {
  return AppData::Folder() / kFileName;
}

// Step 0 waits a frame so that the scene's first frame is not slowed by the file; step 1
// reads it (setting a damaged one aside) and reports the scheduler initialised.
bool DesktopNotificationScheduler::InitializeStep(int step) {
  if (step == 0) return false;
  Refresh();
  return true;
}

bool DesktopNotificationScheduler::Show(const Notification& notification) {
  if (ShowWithLibnotify(notification, appName)) return true;
  refused_ = true;
  return false;
}

bool DesktopNotificationScheduler::Edit(const std::function<bool(NotificationsQueue&)>& change) {
  const NotificationsStore store(PendingFile());
  const NotificationsStore::Lock lock(store);
  queue_ = store.Load();
  if (!change(queue_)) return false;
  store.Save(queue_);
  return true;
}

// Reading needs no lock: the file is only ever replaced whole.
void DesktopNotificationScheduler::Refresh() {
  queue_ = NotificationsStore(PendingFile()).Load();
}

void DesktopNotificationScheduler::Update() {
  if (!Initialized() || world().unscaledTime() < nextLook_) return;
  refused_ = false;
  DeliverDue();
  nextLook_ = world().unscaledTime() + (refused_ ? kNoServiceRetry : kLookInterval);
}

int DeliverDueDesktopNotifications(const std::string& appName) {
  const NotificationsStore store(DesktopNotificationScheduler::PendingFile());
  const NotificationsStore::Lock lock(store);
  NotificationsQueue queue = store.Load();
  const auto taken = queue.TakeDue(SystemNotificationsClock().Now(), [&](const Notification& n) {
    return ShowWithLibnotify(n, appName);
  });
  for (const auto& r : taken.delivered) Log::Info("Reminder delivered: " + r.notification.title);
  for (const auto& r : taken.expired) Log::Info("Reminder expired: " + r.notification.title);
  if (!taken.delivered.empty() || !taken.expired.empty()) store.Save(queue);
  return int(taken.delivered.size());
}

}  // namespace eng
