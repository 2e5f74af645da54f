/*
 * Keeps one come-back reminder scheduled, with its text in the player's language. Start runs
 * FirstFrame, which fetches the title and body and initialises the scheduler;
 * SendComeBackNotification later combines the two, and refuses to act before the scheduler is
 * ready. Text lookups may finish at once or later, so the stored strings can still be empty when a
 * reminder is requested. OnEnable and OnDisable pair the event subscriptions.
 */
#include "Scripts/NotificationSender.h"

#include <chrono>

#include "Utils/ScenePlacedService.h"
#include "engine/core/Log.h"
#include "engine/services/Localization.h"

void NotificationSender::Awake() {
  ClaimServiceInstance(*this, Instance);
}

void NotificationSender::OnDestroy() {
  ReleaseServiceInstance(*this, Instance);
}

void NotificationSender::OnEnable() {
  // Subscribed before the manager check, because the texts follow the language even when there is
  // no scheduler. OnDisable removes the same handlers in the same pattern.
  eng::Localization::SelectedLocaleChanged.Add(this, &NotificationSender::OnLocaleChanged);
  if (!manager) return;
  manager->LocalNotificationDelivered.Add(this, &NotificationSender::OnDelivered);
  manager->LocalNotificationExpired.Add(this, &NotificationSender::OnExpired);
}

void NotificationSender::OnDisable() {
  eng::Localization::SelectedLocaleChanged.Remove(this, &NotificationSender::OnLocaleChanged);
  if (!manager) return;
  manager->LocalNotificationDelivered.Remove(this, &NotificationSender::OnDelivered);
  manager->LocalNotificationExpired.Remove(this, &NotificationSender::OnExpired);
}

void NotificationSender::Start() {
  // A later scene's copy is only waiting for its removal at the end of the frame.
  if (Instance != this) return;
  StartCoroutine(FirstFrame());
}

eng::Routine NotificationSender::FirstFrame() {
  GetStrings();
  if (!manager) co_return;
  // The wait holds its own Ref instead of reading `manager` through this component, and it also
  // ends when the scheduler is destroyed, so the routine cannot hang on a scheduler that is gone.
  eng::Ref<eng::NotificationScheduler> scheduler = manager;
  scheduler->Initialize({{ChannelId, "Default Game Channel", "Generic notifications"}});
  co_await eng::WaitUntil{[scheduler] { return !scheduler || scheduler->Initialized(); }};
}

void NotificationSender::GetStrings() {
  Fetch("notification_tittle", &NotificationSender::notificationTitle);
  Fetch("notification_body", &NotificationSender::notificationBody);
}

// The member pointer selects which string receives the text, so one routine serves both title and
// body.
void NotificationSender::Fetch(const std::string& key, std::string NotificationSender::*field) {
  auto answer = eng::Localization::GetLocalizedString(kTable, key);
  if (answer.IsDone()) {
    this->*field = answer.Result();
    return;
  }
  // A late answer may arrive after this component is destroyed; the Ref then tests false and the
  // text is dropped.
  eng::Ref<NotificationSender> self = this;
  answer.Completed([self, field](const std::string& text) {
    if (self) self.get()->*field = text;
  });
}

// The reminder is written in the language of the moment it is scheduled, so it follows the
// player's choice rather than the one made before the game started.
void NotificationSender::OnLocaleChanged(const eng::Locale&) {
  GetStrings();
}

void NotificationSender::SendComeBackNotification() {
  if (!manager || !manager->Initialized()) return;
  manager->CancelAllNotifications();
  eng::Log::Info("Send ComeBack Notification");
  // Tested after the cancel, so with no body text the old reminder is gone and no new one replaces
  // it.
  if (notificationBody.empty()) return;
  // Sets badge 1, no rescheduling, the default channel and no icons. Called at 10:00 on the 3rd by
  // the scheduler's clock, it is due at 10:00 on the 8th.
  SendNotification(notificationTitle, notificationBody,
                   manager->Now() + std::chrono::days{kComeBackDays}, 1, false, std::nullopt,
                   std::nullopt, std::nullopt);
}

void NotificationSender::SendNotification(const std::string& title, const std::string& body,
                                          eng::LocalTime deliveryTime,
                                          std::optional<int> badgeNumber, bool reschedule,
                                          const std::optional<std::string>& channelId,
                                          const std::optional<std::string>& smallIcon,
                                          const std::optional<std::string>& largeIcon) {
  if (!manager) return;
  auto notification = manager->CreateNotification();
  if (!notification) return;
  notification->title = title;
  notification->body = body;
  notification->group = channelId && !channelId->empty() ? *channelId : ChannelId;
  notification->deliveryTime = deliveryTime;
  notification->smallIcon = smallIcon.value_or("");
  notification->largeIcon = largeIcon.value_or("");
  if (badgeNumber) notification->badgeNumber = badgeNumber;
  // The notification is moved from here and must not be used afterwards; the reschedule flag is
  // set on the pending handle that Schedule returns.
  eng::PendingNotification pending = manager->Schedule(std::move(*notification));
  pending.SetReschedule(reschedule);
}

void NotificationSender::CancelPendingNotificationItem(const eng::PendingNotification& item) {
  // The id is optional, and an item without one is left alone because there is nothing to cancel
  // it by.
  if (manager && item.notification().id) manager->CancelNotification(*item.notification().id);
}

void NotificationSender::OnDelivered(const eng::PendingNotification&) {}

void NotificationSender::OnExpired(const eng::PendingNotification&) {}
