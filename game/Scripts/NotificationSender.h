// NotificationSender: the come-back reminder. A scene-placed service: the first copy made in
// a run becomes Instance and survives scene loads. On its first frame it fetches the
// reminder's title and body (table "ForParents", again whenever the player changes the
// language) and initialises the scheduler with the game's one channel, "game_channel0".
// Each garage start then calls SendComeBackNotification, which replaces whatever is
// pending by one reminder five days ahead (by the scheduler's clock), so a player who keeps
// coming back never gets it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/LocalizationLocale.h"
#include "engine/services/NotificationsScheduler.h"

class NotificationSender : public eng::ComponentT<NotificationSender> {
 public:
  static inline NotificationSender* Instance = nullptr;
  static constexpr const char* ChannelId = "game_channel0";
  static constexpr const char* kTable = "ForParents";
  static constexpr int kComeBackDays = 5;

  // Set in scene data; may be missing, and then nothing is ever scheduled.
  eng::Ref<eng::NotificationScheduler> manager;
  std::string notificationTitle;
  std::string notificationBody;

  // Does nothing until the scheduler has initialised.
  void SendComeBackNotification();
  // A channel of none or "" files the notification under ChannelId; a badge of none leaves
  // the notification's badge unset.
  void SendNotification(const std::string& title, const std::string& body,
                        eng::LocalTime deliveryTime, std::optional<int> badgeNumber,
                        bool reschedule, const std::optional<std::string>& channelId,
                        const std::optional<std::string>& smallIcon,
                        const std::optional<std::string>& largeIcon);
  void CancelPendingNotificationItem(const eng::PendingNotification& item);
  void GetStrings();

  void OnDelivered(const eng::PendingNotification& item);
  void OnExpired(const eng::PendingNotification& item);

  void VisitRefs(eng::RefVisitor& v) override { v(manager); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::Routine FirstFrame();
  void OnLocaleChanged(const eng::Locale& locale);
  // Stores the entry's text in `field` now, or when the lookup completes.
  void Fetch(const std::string& key, std::string NotificationSender::*field);
};
