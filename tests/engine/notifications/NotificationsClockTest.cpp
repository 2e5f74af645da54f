/*
 * Checks the text form of local times and how the system clock obeys the BB_NOW environment
 * variable. Parsing and formatting are tested against each other with day arithmetic in between,
 * while the clock tests use the captured log to see a bad value reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "NotificationsWorld.h"
#include "engine/services/NotificationsClock.h"

using namespace notifications_test;

TEST(LocalTime, ReadsAndWritesIso8601LocalTimes) {
  const auto t = eng::ParseLocalTime("2027-01-01T10:00:00");
  ASSERT_TRUE(t);
  EXPECT_EQ(eng::FormatLocalTime(*t + std::chrono::days{5}), "2027-01-06T10:00:00");
  // January's 31 days and February's 28 make 59, so the sum lands on 1 March.
  EXPECT_EQ(eng::FormatLocalTime(*t + std::chrono::days{59}), "2027-03-01T10:00:00");
  EXPECT_EQ(eng::ParseLocalTime("2028-02-29 23:59:59"), eng::ParseLocalTime("2028-02-29T23:59:59"));
  for (const char* bad :
       {"", "2027-01-01", "2027-01-01T10:00", "2027-02-29T10:00:00", "2027-13-01T10:00:00",
        "2027-01-01T24:00:00", "2027-01-01T10:00:00Z", "2027-01-01X10:00:00", "tomorrow"})
    EXPECT_FALSE(eng::ParseLocalTime(bad)) << bad;
}

class SystemClock : public NotificationsWorld {
 protected:
  // The variable belongs to the whole process, so it is removed here even after a failed test.
  void TearDown() override {
    ::unsetenv("BB_NOW");
    NotificationsWorld::TearDown();
  }
};

TEST_F(SystemClock, StandsStillAtBbNowWhenSet) {
  ::setenv("BB_NOW", "2027-01-04T10:00:00", 1);
  EXPECT_EQ(eng::SystemNotificationsClock().Now(), At("2027-01-04T10:00:00"));
  ::setenv("BB_NOW", "next tuesday", 1);
  const auto real = eng::SystemNotificationsClock().Now();
  EXPECT_EQ(Logged("BB_NOW is not a local time"), 1u);
  EXPECT_GT(real, At("2026-01-01T00:00:00")) << "a bad BB_NOW falls back to the real clock";
}
