/*
 * Finds the part under a tap and destroys it with a sound.
 */
#include "Scripts/Garage/ItemsDeleter.h"

#include "Scripts/Garage/ObjectDragger.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/core/World.h"

namespace Garage {

void ItemsDeleter::TouchBegan(const eng::Touch& touch) {
  const std::optional<eng::Vec2> at = WorldPointOf(touch);
  if (!at) return;
  Car::Items::CarItem* item = ObjectDragger::GetTouchItem(*at, deletingLayerMask);
  if (!item) return;
  SoundManager::Play(audioItemDelete, 1, 1);
  // The part's whole object goes, not just its CarItem component.
  item->world().Destroy(&item->object());
}

}  // namespace Garage
