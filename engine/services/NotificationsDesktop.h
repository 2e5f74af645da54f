// DesktopNotificationScheduler: local notifications on a desktop computer. The pending
// notifications live in "notifications.json" in the app data folder (NotificationsStore),
// so they outlast the game; the file is read again before every change, so the game and the
// daily timer (DeliverDueDesktopNotifications, for --deliver-reminders) can share it.
// Due notifications are shown through the desktop's notification service while the game
// runs (a look every second of real time). With no notification service they stay pending:
// that is logged once per run, and the game looks again only a minute later.
#pragma once

#include <filesystem>
#include <string>

#include "engine/services/NotificationsClock.h"
#include "engine/services/NotificationsScheduler.h"

namespace eng {

class DesktopNotificationScheduler
    : public ComponentT<DesktopNotificationScheduler, NotificationScheduler> {
 public:
  static constexpr const char* kFileName = "notifications.json";
  static constexpr double kLookInterval = 1;     // seconds of real time
  static constexpr double kNoServiceRetry = 60;  // seconds of real time

  // The name the desktop shows the notifications under.
  std::string appName = "app";

  static std::filesystem::path PendingFile();
  LocalTime Now() const override { return clock_.Now(); }

 protected:
  bool InitializeStep(int step) override;
  bool Show(const Notification& notification) override;
  bool Edit(const std::function<bool(NotificationsQueue&)>& change) override;
  void Refresh() override;
  void Update() override;

 private:
  SystemNotificationsClock clock_;
  double nextLook_ = 0;
  bool refused_ = false;
};

// Delivers what is due in the pending file at the system clock's now, and returns how many
// were shown; the rest stays for a later call.
int DeliverDueDesktopNotifications(const std::string& appName);

}  // namespace eng
