/*
 * Both items handle being taken in the same order: sound, then their own effect, then their
 * object's removal, with the sound skipped when no SoundManager exists.
 */
#include "Scripts/Road/Collectables/ItemCoin.h"
#include "Scripts/Road/Collectables/ItemFuel.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/core/World.h"

namespace Road::Collectables {

void ItemCoin::OnCollect() {
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(onCollectAudio, 0.75f, 1);
  if (OnCoinCollectedEvent.HasSubscribers()) OnCoinCollectedEvent.Raise();
  world().Destroy(&object());
}

void ItemFuel::Awake() {
  type = CollectableItemType::Fuel;
  // Zero or less counts as unset: 0 becomes defaultFuelValue (40 unless changed), while 15 stays
  // 15.
  if (valueFloat <= 0) valueFloat = defaultFuelValue;
}

void ItemFuel::OnCollect() {
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(onCollectAudio, 0.8f, 1);
  if (progressbarIcon) world().Destroy(progressbarIcon.get());
  world().Destroy(&object());
}

}  // namespace Road::Collectables
