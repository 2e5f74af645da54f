// TestNotificationScheduler: a scheduler for tests, kept in memory and driven by a fake
// clock. It reports itself initialised `initializationFrames` frames after Initialize, delivers
// what is due at every frame, and "shows" a notification by recording it in `shown`; with
// `serviceAvailable` false it refuses to show, as a desktop without a notification service would.
#pragma once

#include <vector>

#include "engine/services/NotificationsClock.h"
#include "engine/services/NotificationsScheduler.h"

namespace eng {

class TestNotificationScheduler
    : public ComponentT<TestNotificationScheduler, NotificationScheduler> {
 public:
  FakeNotificationsClock clock{LocalTime{}};
  int initializationFrames = 2;
  bool serviceAvailable = true;
  std::vector<Notification> shown;

  LocalTime Now() const override { return clock.Now(); }

 protected:
  bool InitializeStep(int step) override { return step >= initializationFrames; }
  bool Show(const Notification& notification) override;
  void Update() override { DeliverDue(); }
};

}  // namespace eng
