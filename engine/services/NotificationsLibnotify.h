// Shows a notification through the freedesktop notification service, with libnotify. The
// library is loaded when the first notification is shown, so a computer without it (or
// without a session bus or a notification service) still runs the game: Show then returns
// false, and the reason is logged once per run.
#pragma once

#include <string>

#include "engine/services/NotificationsQueue.h"

namespace eng {

bool ShowWithLibnotify(const Notification& notification, const std::string& appName);

}  // namespace eng
