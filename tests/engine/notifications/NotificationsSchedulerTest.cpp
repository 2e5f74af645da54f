/*
 * Drives the reminder schedulers through initialising, scheduling, delivery, expiry, cancelling
 * and restarts. With the test scheduler time moves only when a test sets its clock, and a due
 * reminder is acted on only when a frame is stepped afterwards, so the tests first move the clock
 * and then call Frames. Its two events append titles to lists that the tests compare. The desktop
 * tests instead look at the pending file, which outlives the world that Restart replaces.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "NotificationsWorld.h"
#include "engine/services/NotificationsDesktop.h"
#include "engine/services/NotificationsStore.h"
#include "engine/services/NotificationsTestScheduler.h"

using namespace notifications_test;
using eng::Notification;
using eng::PendingNotification;
using eng::TestNotificationScheduler;
using std::chrono::days;
using std::chrono::hours;

class Scheduler : public NotificationsWorld {
 protected:
  // Created through the world, so it must not be used once Restart or TearDown has reset that
  // world.
  TestNotificationScheduler* scheduler = nullptr;
  std::vector<std::string> delivered, expired;

  // The base SetUp runs first, so the log is already captured and the app data folder chosen when
  // the scheduler is created.
  void SetUp() override {
    NotificationsWorld::SetUp();
    scheduler = world->CreateObject("Scheduler")->AddComponent<TestNotificationScheduler>();
    scheduler->clock.Set(At("2027-01-01T10:00:00"));
    scheduler->LocalNotificationDelivered.Add(this, [this](const PendingNotification& p) {
      delivered.push_back(p.notification().title);
    });
    scheduler->LocalNotificationExpired.Add(
        this, [this](const PendingNotification& p) { expired.push_back(p.notification().title); });
  }
  // The ASSERT_TRUE ends only this helper when it fails; the calling test would still go on.
  void Initialize() {
    scheduler->Initialize({{"game_channel0", "Default Game Channel", "Generic notifications"}});
    Frames(scheduler->initializationFrames);
    ASSERT_TRUE(scheduler->Initialized());
  }
  // Needs an initialised scheduler: CreateNotification gives an empty optional before that, and it
  // is dereferenced here unchecked.
  PendingNotification Schedule(const std::string& title, const std::string& when) {
    Notification n = *scheduler->CreateNotification();
    n.title = title;
    n.body = "body of " + title;
    n.group = "game_channel0";
    n.deliveryTime = At(when);
    return scheduler->Schedule(n);
  }
};

TEST_F(Scheduler, InitialisesThenDeliversANotificationAtItsTime) {
  scheduler->Initialize({{"game_channel0", "Default Game Channel", "Generic notifications"}});
  EXPECT_FALSE(scheduler->Initialized());
  Frames(2);
  ASSERT_TRUE(scheduler->Initialized());
  EXPECT_EQ(scheduler->channels().at(0).name, "Default Game Channel");

  const PendingNotification pending = Schedule("Come back", "2027-01-06T10:00:00");
  ASSERT_TRUE(pending.notification().id.has_value());
  // One second early nothing is delivered; after the clock advances by that second the time is
  // exactly equal, and that already counts as due.
  scheduler->clock.Set(At("2027-01-06T09:59:59"));
  Frames(1);
  EXPECT_TRUE(delivered.empty());
  scheduler->clock.Advance(std::chrono::seconds{1});
  Frames(1);
  EXPECT_EQ(delivered, std::vector<std::string>{"Come back"});
  ASSERT_EQ(scheduler->shown.size(), 1u);
  EXPECT_EQ(scheduler->shown[0].body, "body of Come back");
  EXPECT_EQ(Logged("Reminder delivered: Come back"), 1u);
  EXPECT_TRUE(scheduler->Pending().empty());
}

TEST_F(Scheduler, RefusesEverythingUntilInitialised) {
  scheduler->initializationFrames = 3;
  EXPECT_FALSE(scheduler->CreateNotification());
  scheduler->Initialize({});
  Frames(2);
  EXPECT_FALSE(scheduler->Initialized());
  EXPECT_FALSE(scheduler->CreateNotification());
  // A refused reminder still returns a PendingNotification, and the missing id is what tells the
  // caller that nothing was queued.
  EXPECT_FALSE(scheduler->Schedule(Notification{}).notification().id);
  EXPECT_TRUE(scheduler->Pending().empty());
  Frames(1);
  EXPECT_TRUE(scheduler->Initialized());
}

TEST_F(Scheduler, CancelsOneByIdOrAllAndNeverReusesAnId) {
  Initialize();
  const auto a = Schedule("a", "2027-01-02T10:00:00");
  const auto b = Schedule("b", "2027-01-03T10:00:00");
  scheduler->CancelNotification(*a.notification().id);
  ASSERT_EQ(scheduler->Pending().size(), 1u);
  EXPECT_EQ(scheduler->Pending()[0].notification.title, "b");
  scheduler->CancelAllNotifications();
  EXPECT_TRUE(scheduler->Pending().empty());
  const auto c = Schedule("c", "2027-01-03T10:00:00");
  // By now b has been cancelled too, so a counter derived from the pending reminders would start
  // again; the larger id shows that it does not.
  EXPECT_GT(*c.notification().id, *b.notification().id);
  scheduler->CancelNotification(*a.notification().id);  // long gone: changes nothing
  EXPECT_EQ(scheduler->Pending().size(), 1u);
}

// A notification found long after its time expires unless it is to be rescheduled; one a
// day late is still delivered.
TEST_F(Scheduler, LateNotificationsAreDeliveredOrExpireByTheirRescheduleFlag) {
  // Each reminder is due on 2 January at 10:00 and the window is seven days, bound included: 9
  // January 10:00:00 is delivered, one second later expires. With the reschedule flag even 1 March
  // is delivered.
  struct Case {
    const char* now;
    bool reschedule;
    bool delivered;
  } cases[] = {
      {"2027-01-03T10:00:00", false, true},
      {"2027-01-09T10:00:00", false, true},  // exactly the window late
      {"2027-01-09T10:00:01", false, false},
      {"2027-03-01T10:00:00", true, true},
  };
  Initialize();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.now) + (c.reschedule ? " reschedule" : ""));
    delivered.clear();
    expired.clear();
    // The clock goes back before scheduling, because the previous case left it past the delivery
    // time that Schedule is about to use.
    scheduler->clock.Set(At("2027-01-01T10:00:00"));
    auto pending = Schedule("late", "2027-01-02T10:00:00");
    pending.SetReschedule(c.reschedule);
    // The flag was set through the returned handle, so this shows that the handle changes the
    // queued record and not just its own copy.
    EXPECT_EQ(scheduler->Pending().at(0).reschedule, c.reschedule);
    scheduler->clock.Set(At(c.now));
    Frames(1);
    EXPECT_EQ(delivered.size(), c.delivered ? 1u : 0u);
    EXPECT_EQ(expired.size(), c.delivered ? 0u : 1u);
    EXPECT_TRUE(scheduler->Pending().empty());
  }
}

TEST_F(Scheduler, KeepsNotificationsPendingWhileNoServiceCanShowThem) {
  Initialize();
  Schedule("first", "2027-01-02T10:00:00");
  Schedule("second", "2027-01-02T11:00:00");
  // Both reminders are overdue for three frames, yet they neither fire nor get lost. Once the
  // service is back a single frame delivers both, the earlier one first.
  scheduler->serviceAvailable = false;
  scheduler->clock.Set(At("2027-01-03T10:00:00"));
  Frames(3);
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(scheduler->Pending().size(), 2u);
  scheduler->serviceAvailable = true;
  Frames(1);
  EXPECT_EQ(delivered, (std::vector<std::string>{"first", "second"}));
}

class DesktopScheduler : public NotificationsWorld {
 protected:
  eng::DesktopNotificationScheduler* Start() {
    auto* s = world->CreateObject("Scheduler")->AddComponent<eng::DesktopNotificationScheduler>();
    s->Initialize({{"game_channel0", "Default Game Channel", "Generic notifications"}});
    // At most ten frames are stepped, so a scheduler that does not initialise fails the check
    // below instead of looping forever.
    for (int i = 0; i < 10 && !s->Initialized(); ++i) Frames(1);
    EXPECT_TRUE(s->Initialized());
    return s;
  }
};

TEST_F(DesktopScheduler, PendingNotificationsSurviveARestart) {
  auto* s = Start();
  Notification n = *s->CreateNotification();
  n.title = "Your cars are waiting!";
  n.deliveryTime = s->Now() + days{5};
  n.badgeNumber = 1;
  // The flag is set after Schedule has returned, so the comparison after the restart also covers a
  // change made to an already queued reminder.
  s->Schedule(n).SetReschedule(true);
  // Kept as a copy, since s goes away with the old world at Restart.
  const auto before = s->Pending();

  Restart();
  auto* again = Start();
  EXPECT_EQ(again->Pending(), before);
  // Without this check two empty queues would compare equal and the test would pass with nothing
  // saved.
  ASSERT_EQ(before.size(), 1u);
  EXPECT_TRUE(before[0].reschedule);
  // No temporary of the writes is left beside the file.
  for (const auto& entry : std::filesystem::directory_iterator(
           eng::DesktopNotificationScheduler::PendingFile().parent_path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(DesktopScheduler, ADamagedFileIsKeptAsideAndReadAsEmpty) {
  const auto file = eng::DesktopNotificationScheduler::PendingFile();
  // The JSON breaks off inside a literal, as after an interrupted write. The temporary stream
  // closes at the end of the statement, so the text is on disk before Start reads it.
  std::ofstream(file) << "{\"version\": 1, \"pending\": [tru";
  auto* s = Start();
  EXPECT_TRUE(s->Pending().empty());
  // A separate store reads the path again, so this looks at what is on disk and not at the
  // scheduler's memory.
  EXPECT_EQ(eng::NotificationsStore(file).Load(), eng::NotificationsQueue{}) << "written afresh";
  std::ifstream bad(file.string() + ".bad");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bad), {}),
            "{\"version\": 1, \"pending\": [tru");
  EXPECT_EQ(Logged("Pending notifications in "), 1u);

  Notification n = *s->CreateNotification();
  n.deliveryTime = s->Now() + hours{1};
  s->Schedule(n);
  EXPECT_EQ(s->Pending().size(), 1u) << "a fresh file replaces the damaged one";
}

// The counter at the int limit would overflow with the next reminder, which the next start
// could then not read: the file is damaged, and the reminder scheduled after it is kept.
TEST_F(DesktopScheduler, ACounterAtTheIntLimitIsADamagedFileAndTheNextReminderIsKept) {
  const auto file = eng::DesktopNotificationScheduler::PendingFile();
  const std::string limit = "{\"version\": 1, \"nextId\": 2147483647, \"pending\": []}";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << limit;
  auto* s = Start();
  // The set-aside copy must hold the original text, although that text is well-formed JSON and
  // only its counter is out of range.
  std::ifstream bad(file.string() + ".bad");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bad), {}), limit);
  EXPECT_EQ(Logged("Pending notifications in "), 1u);

  Notification n = *s->CreateNotification();
  n.title = "Your cars are waiting!";
  n.deliveryTime = s->Now() + days{5};
  s->Schedule(n);
  // Taken from the scheduler that replaced the damaged file; the second Start must find the same
  // reminder, which proves the new counter is one that can be read back.
  const auto before = s->Pending();
  Restart();
  EXPECT_EQ(Start()->Pending(), before);
  EXPECT_EQ(before.size(), 1u);
}
