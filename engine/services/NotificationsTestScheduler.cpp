/*
 * Fakes the display: a refusal leaves shown untouched and, through TakeDue, the record pending.
 */
#include "engine/services/NotificationsTestScheduler.h"

namespace eng {

bool TestNotificationScheduler::Show(const Notification& notification) {
  if (!serviceAvailable) return false;
  shown.push_back(notification);
  return true;
}

}  // namespace eng
