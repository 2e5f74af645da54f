/*
 * Tests the come-back reminder on a scheduler whose clock and start-up time the test sets. A
 * reminder needs two things that arrive over several frames, an initialised scheduler and the
 * localized texts, so the tests either wait for both or hold one back on purpose. Sending first
 * cancels what is pending and then schedules one reminder five days ahead. Log lines tell a call
 * that was refused from one that went through.
 */
#include <gtest/gtest.h>
#include "tests/ContentDir.h"

#include "../Menus/FreshLocalization.h"
#include "../Scenes/GameWorld.h"
#include "Scripts/NotificationSender.h"
#include "engine/services/LocalizationTables.h"
#include "engine/services/NotificationsTestScheduler.h"

using eng::ParseLocalTime;
using std::chrono::days;

namespace {

// Day 0 for the test clock; the expected dates below are counted from it.
const eng::LocalTime kDay0 = *ParseLocalTime("2027-01-01T10:00:00");

struct SenderWorld : ::testing::Test {
  GameWorld g;
  FreshLocalization l10n{{"en-US"}};
  eng::TestNotificationScheduler* scheduler = nullptr;
  NotificationSender* sender = nullptr;

  // The sender with its scheduler on one object, as the scenes place them.
  void Place(bool withScheduler = true, int initializationFrames = 2) {
    auto* obj = g.world.CreateObject("NotificationSender");
    // The object stays inactive while it is put together, so the sender wakes with its manager
    // already set and can subscribe to it.
    obj->SetActive(false);
    scheduler = obj->AddComponent<eng::TestNotificationScheduler>();
    scheduler->clock.Set(kDay0);
    scheduler->initializationFrames = initializationFrames;
    sender = obj->AddComponent<NotificationSender>();
    // Without this assignment the scheduler component still exists but the sender does not know
    // it, which lets a test show that its events stay without subscribers.
    if (withScheduler) sender->manager = scheduler;
    obj->SetActive(true);
  }
  void PlaceAndSettle() {
    Place();
    // The texts and the scheduler become ready independently, so the loop waits for both, for at
    // most ten frames. The assertions after it report which one failed to arrive.
    for (int i = 0; i < 10 && (sender->notificationBody.empty() || !scheduler->Initialized()); ++i)
      g.Frames(1);
    ASSERT_TRUE(scheduler->Initialized());
    ASSERT_FALSE(sender->notificationBody.empty());
  }
  size_t Count(std::string_view line) const {
    return size_t(std::count(g.log.begin(), g.log.end(), line));
  }
};

}  // namespace

// Each visit replaces the reminder of the one before. The visit on day 3 sets it to day 3 + 5 =
// day 8, and with day 0 on 1 January that is 9 January at the same hour.
TEST_F(SenderWorld, GarageVisitsOnDayZeroAndDayThreeLeaveOneReminderForDayEight) {
  PlaceAndSettle();
  EXPECT_EQ(NotificationSender::Instance, sender);
  ASSERT_EQ(scheduler->channels().size(), 1u);
  EXPECT_EQ(scheduler->channels()[0].id, "game_channel0");
  EXPECT_EQ(scheduler->channels()[0].name, "Default Game Channel");
  EXPECT_EQ(scheduler->channels()[0].description, "Generic notifications");

  sender->SendComeBackNotification();
  scheduler->clock.Set(kDay0 + days{3});
  sender->SendComeBackNotification();
  EXPECT_EQ(Count("Send ComeBack Notification"), 2u);

  const auto pending = scheduler->Pending();
  ASSERT_EQ(pending.size(), 1u);
  const eng::Notification& n = pending[0].notification;
  EXPECT_EQ(eng::FormatLocalTime(n.deliveryTime), "2027-01-09T10:00:00");
  EXPECT_EQ(n.title, "Your cars are waiting!");
  EXPECT_EQ(n.body, sender->notificationBody);
  EXPECT_EQ(n.group, "game_channel0");
  EXPECT_EQ(n.badgeNumber, 1);
  EXPECT_FALSE(pending[0].reschedule);

  // The day-0 reminder would have been due on day 5. One second before day 8 nothing has been
  // shown, so that one was really cancelled and the new one is not early.
  scheduler->clock.Set(kDay0 + days{8} - std::chrono::seconds{1});
  g.Frames(1);
  EXPECT_TRUE(scheduler->shown.empty()) << "the day-0 reminder is gone";
  scheduler->clock.Set(kDay0 + days{8});
  g.Frames(1);
  EXPECT_EQ(scheduler->shown.size(), 1u);
}

TEST_F(SenderWorld, ABodyNotLoadedYetCancelsEverythingAndSchedulesNothing) {
  Place(true, 0);  // ready within its first frame, before the texts arrive
  g.Frames(1);
  ASSERT_TRUE(scheduler->Initialized());
  ASSERT_TRUE(sender->notificationBody.empty());
  // An unrelated notification goes in first, so that the empty list further down proves a
  // cancellation and not merely that nothing was added.
  sender->SendNotification("old", "old", kDay0 + days{1}, std::nullopt, false, std::nullopt,
                           std::nullopt, std::nullopt);
  ASSERT_EQ(scheduler->Pending().size(), 1u);

  sender->SendComeBackNotification();
  EXPECT_TRUE(scheduler->Pending().empty());
  // The line is logged although nothing gets scheduled: it marks that the call passed the
  // readiness check, not that a reminder exists.
  EXPECT_EQ(Count("Send ComeBack Notification"), 1u);
  g.Frames(3);  // lookups still waiting when a world ends are never freed
}

TEST_F(SenderWorld, AGarageStartBeforeTheSchedulerIsReadyChangesNothing) {
  // With 30 frames of initialisation the texts arrive long before the scheduler is ready, the
  // reverse of the test above.
  Place(true, 30);
  g.Frames(10);
  ASSERT_FALSE(sender->notificationBody.empty());
  sender->SendComeBackNotification();
  EXPECT_EQ(Count("Send ComeBack Notification"), 0u);
  // 10 + 21 frames take the scheduler past its 30. The refused call must not have been queued for
  // this moment, so the list is still empty.
  g.Frames(21);
  ASSERT_TRUE(scheduler->Initialized());
  EXPECT_TRUE(scheduler->Pending().empty());
}

// Without a scheduler the sender subscribes to nothing and every call is a quiet no-op.
TEST_F(SenderWorld, SubscribesToTheSchedulersEventsOnlyWhenItHasOne) {
  for (bool withScheduler : {true, false}) {
    SCOPED_TRACE(withScheduler ? "with a scheduler" : "without");
    Place(withScheduler);
    g.Frames(5);
    const size_t expected = withScheduler ? 1 : 0;
    EXPECT_EQ(scheduler->LocalNotificationDelivered.SubscriberCount(), expected);
    EXPECT_EQ(scheduler->LocalNotificationExpired.SubscriberCount(), expected);
    // Deactivating the object has to drop the subscriptions, whichever way it was set up.
    sender->object().SetActive(false);
    EXPECT_EQ(scheduler->LocalNotificationDelivered.SubscriberCount(), 0u);
    EXPECT_EQ(scheduler->LocalNotificationExpired.SubscriberCount(), 0u);
    sender->object().SetActive(true);
    if (!withScheduler) {
      sender->SendComeBackNotification();
      EXPECT_EQ(Count("Send ComeBack Notification"), 0u);
    }
    // Destroying the sender clears the static instance, so the next round can place its own sender
    // as the only one.
    g.world.DestroyImmediate(&sender->object());
    ASSERT_EQ(NotificationSender::Instance, nullptr);
  }
}

TEST_F(SenderWorld, AnEmptyOrMissingChannelFilesUnderTheGameChannel) {
  PlaceAndSettle();
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "game_channel0"}, {"", "game_channel0"}, {"other", "other"}};
  for (const auto& [channel, group] : cases) {
    // Starts each case with an empty list, so the single pending record is the one this case sent.
    scheduler->CancelAllNotifications();
    sender->SendNotification("t", "b", kDay0 + days{1}, 3, true, channel, "small", std::nullopt);
    const auto pending = scheduler->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.group, group);
    EXPECT_EQ(pending[0].notification.badgeNumber, 3);
    EXPECT_EQ(pending[0].notification.smallIcon, "small");
    EXPECT_EQ(pending[0].notification.largeIcon, "");
    EXPECT_TRUE(pending[0].reschedule);
  }
}

TEST_F(SenderWorld, CancelsAPendingItemByItsId) {
  PlaceAndSettle();
  sender->SendNotification("a", "a", kDay0 + days{1}, std::nullopt, false, std::nullopt,
                           std::nullopt, std::nullopt);
  // The id is taken from the scheduler's own record, as the caller never receives one when
  // sending.
  const auto item = eng::PendingNotification({}, scheduler->Pending().at(0));
  sender->CancelPendingNotificationItem(eng::PendingNotification{});  // no id: nothing
  EXPECT_EQ(scheduler->Pending().size(), 1u);
  sender->CancelPendingNotificationItem(item);
  EXPECT_TRUE(scheduler->Pending().empty());
}

// The reminder is written in the language chosen when it is scheduled.
TEST_F(SenderWorld, TheTextsFollowThePlayersLanguage) {
  PlaceAndSettle();
  eng::Localization::SetSelectedLocale(eng::Locale{"de", "Deutsch"});
  // The translated texts arrive over later frames. Sending before they do would still use the
  // English ones.
  g.Frames(3);
  EXPECT_EQ(sender->notificationTitle, "Deine Autos warten!");
  sender->SendComeBackNotification();
  EXPECT_EQ(scheduler->Pending().at(0).notification.title, "Deine Autos warten!");
}

// Checks the shipped tables directly, with no sender. The keys must match the table's spelling
// letter for letter, and an empty text counts as missing because a reminder without a body is not
// scheduled.
TEST(ForParentsTable, HasBothTextsInEveryShippedLanguage) {
  const auto tables = eng::LocalizationTables::Load(TestContentDir() / "localization");
  ASSERT_TRUE(tables);
  for (const eng::Locale& locale : tables->locales())
    for (const char* key : {"notification_tittle", "notification_body"}) {
      const std::string* text = tables->Find("ForParents", key, locale.code);
      ASSERT_TRUE(text) << locale.code << " " << key;
      EXPECT_FALSE(text->empty()) << locale.code << " " << key;
    }
}
