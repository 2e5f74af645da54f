/*
 * Turns a tap into a world point and raises it for subscribers.
 */
#include "Scripts/Garage/ItemsScrewer.h"

namespace Garage {

void ItemsScrewer::TouchBegan(const eng::Touch& touch) {
  if (!OnAddScrew.HasSubscribers()) return;
  if (const std::optional<eng::Vec2> at = WorldPointOf(touch)) OnAddScrew.Raise(*at);
}

}  // namespace Garage
