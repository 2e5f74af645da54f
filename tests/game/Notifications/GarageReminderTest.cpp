/*
 * Opens the garage twice over a file that already holds one pending reminder, and follows what the
 * notification sender does to that file. On the first visit the scheduler is not ready when the
 * garage asks for a reminder, so the stored one must survive. The sender of that visit outlives
 * the scene change, and on the second visit it replaces everything with one new reminder.
 */
#include <gtest/gtest.h>

#include "../CarModel/CarModelWorld.h"
#include "../Menus/FreshLocalization.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "Scripts/NotificationSender.h"
#include "Utils/Managers/LevelManager.h"
#include "engine/services/NotificationsDesktop.h"
#include "engine/services/NotificationsStore.h"

// The garage as the game builds it, with the desktop scheduler over a pending file.
struct GarageReminder : ::testing::Test {
  const GameContent& content = LoadedContent();
  GameWorld g;
  FreshLocalization l10n{{"en-US"}};
  eng::NotificationsStore store{eng::DesktopNotificationScheduler::PendingFile()};

  void SetUp() override { Builders::RegisterGameScenes(g.world); }

  eng::NotificationsQueue OneOldReminder() {
    eng::NotificationsQueue q;
    eng::Notification n;
    n.title = "from an earlier visit";
    n.deliveryTime = *eng::ParseLocalTime("2030-01-01T10:00:00");
    q.Add(n, false);
    return q;
  }
  void OpenGarage() {
    LevelManager::GoToScene(SceneNames::kGarage, false, 0);
    // The wait is capped at 20 frames so that a load that never finishes fails the test instead of
    // hanging it. The two frames after it let the new scene's objects start.
    for (int i = 0; i < 20 && LevelManager::Instance->IsLoad; ++i) g.Frames(1);
    g.Frames(2);
  }
  size_t Count(std::string_view line) const {
    return size_t(std::count(g.log.begin(), g.log.end(), line));
  }
};

TEST_F(GarageReminder, AStartBeforeTheSchedulerIsReadyChangesNothingALaterOneReplacesAll) {
  ASSERT_TRUE(store.Save(OneOldReminder()));
  g.world.LoadSceneNow(SceneNames::kGarage);
  g.Frames(10);
  ASSERT_TRUE(NotificationSender::Instance);
  ASSERT_TRUE(NotificationSender::Instance->manager->Initialized());
  EXPECT_EQ(Count("Send ComeBack Notification"), 0u);
  EXPECT_EQ(store.Load(), OneOldReminder());

  NotificationSender* first = NotificationSender::Instance;
  const auto before = eng::SystemNotificationsClock().Now();
  OpenGarage();
  EXPECT_EQ(NotificationSender::Instance, first) << "the garage's own copy removed itself";
  EXPECT_EQ(g.world.FindObjectsOfType<NotificationSender>().size(), 1u);
  EXPECT_EQ(Count("Send ComeBack Notification"), 1u);
  const auto pending = store.Load().records();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].notification.title, "Your cars are waiting!");
  // The reminder falls due five days after it is sent. Taking those days off gives back the moment
  // of sending, which must lie between the two readings of the real clock.
  const auto due = pending[0].notification.deliveryTime - std::chrono::days{5};
  EXPECT_GE(due, before);
  EXPECT_LE(due, eng::SystemNotificationsClock().Now());
}
