// ItemCoin: a gold (Coin) or silver (CoinSilver) coin; taken, it chimes and is gone.
#pragma once

#include "Scripts/Road/Collectables/CollectableItem.h"
#include "engine/audio/AudioClip.h"

namespace Road::Collectables {

class ItemCoin : public eng::ComponentT<ItemCoin, CollectableItem> {
 public:
  eng::AudioClipPtr onCollectAudio;

  void OnCollect() override;
};

}  // namespace Road::Collectables
