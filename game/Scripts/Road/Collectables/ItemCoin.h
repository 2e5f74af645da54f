// ItemCoin: a gold (Coin) or silver (CoinSilver) coin; taken, it chimes, tells the HUD (which
// counts it for the slot's coin jar) and is gone.
#pragma once

#include "Scripts/Road/Collectables/CollectableItem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"

namespace Road::Collectables {

class ItemCoin : public eng::ComponentT<ItemCoin, CollectableItem> {
 public:
  static inline eng::Event<> OnCoinCollectedEvent;

  eng::AudioClipPtr onCollectAudio;

  void OnCollect() override;
};

}  // namespace Road::Collectables
