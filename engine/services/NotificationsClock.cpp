/*
 * Converts between local times and their text form, and supplies the current local time from the
 * system or from a fixed value read once at construction.
 */
#include "engine/services/NotificationsClock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"

namespace eng {

using namespace std::chrono;

std::string FormatLocalTime(LocalTime time) {
  // Rounds down even before 1970, so the time of day left over is never negative.
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld", int(date.year()),
                unsigned(date.month()), unsigned(date.day()), long(clock.hours().count()),
                long(clock.minutes().count()), long(clock.seconds().count()));
  return text;
}

std::optional<LocalTime> ParseLocalTime(const std::string& text) {
  int y, mo, d, h, mi, s, used = 0;
  char sep;
  // %n is not counted among the 7 results. It stores the length read, so trailing text is refused:
  // "2027-01-01T10:00:00Z" has 20 characters but only 19 are used.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s,
                  &used) != 7 ||
      used != int(text.size()) || (sep != 'T' && sep != ' '))
    return std::nullopt;
  const year_month_day date{year{y}, month(unsigned(mo)), day(unsigned(d))};
  // Catches dates such as 30 February. The checks below zero are needed because %2d also reads
  // "-1".
  if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return local_days{date} + hours{h} + minutes{mi} + seconds{s};
}

SystemNotificationsClock::SystemNotificationsClock() {
  const char* pinned = std::getenv("BB_NOW");
  if (!pinned || !*pinned) return;
  pinned_ = ParseLocalTime(pinned);
  if (!pinned_)
    Log::Error(std::string("BB_NOW is not a local time like 2027-01-01T10:00:00: ") + pinned);
}

LocalTime SystemNotificationsClock::Now() const {
  if (pinned_) return *pinned_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0.
  const year_month_day date{year{local.tm_year + 1900}, month(unsigned(local.tm_mon + 1)),
                            day(unsigned(local.tm_mday))};
  // A leap second may be given as 60 and is held at 59, to stay within the minute.
  return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} +
         seconds{local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace eng
