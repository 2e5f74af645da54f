// Local wall-clock time for notifications. Delivery times are local times ("in five days at
// this hour"), kept as seconds on the local time line and written as ISO 8601 without a zone
// ("2027-01-06T10:00:00"), which also sorts as text.
//
// NotificationsClock is where a scheduler reads "now": the system one follows the computer's
// clock, or stands still at $BB_NOW (a local ISO 8601 time) when that is set, so runs can be
// placed on any day; the fake one is moved by hand in tests.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace eng {

using LocalTime = std::chrono::local_seconds;

std::string FormatLocalTime(LocalTime time);
// "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T); none for anything else or a date
// that does not exist.
std::optional<LocalTime> ParseLocalTime(const std::string& text);

class NotificationsClock {
 public:
  virtual ~NotificationsClock() = default;
  virtual LocalTime Now() const = 0;
};

class SystemNotificationsClock : public NotificationsClock {
 public:
  // A $BB_NOW that cannot be read is logged and the real clock is used.
  SystemNotificationsClock();
  LocalTime Now() const override;

 private:
  std::optional<LocalTime> pinned_;
};

class FakeNotificationsClock : public NotificationsClock {
 public:
  explicit FakeNotificationsClock(LocalTime now) : now_(now) {}
  LocalTime Now() const override { return now_; }
  void Set(LocalTime now) { now_ = now; }
  void Advance(std::chrono::seconds by) { now_ += by; }

 private:
  LocalTime now_;
};

}  // namespace eng
