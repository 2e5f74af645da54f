// CollectableItem: what the car's collector takes along the road: gold and silver coins (sound
// and sparkle, and one more coin for the jar) and fuel cans (valueFloat units of fuel). An item is
// taken once: isCollected is set by the collector before OnCollect, so a second touch in the
// same step (another of the car's colliders) finds it already gone.
#pragma once

#include "engine/core/Component.h"

namespace Road::Collectables {

enum class CollectableItemType { Coin = 1, Fuel = 2, CoinSilver = 3 };

class CollectableItem : public eng::ComponentT<CollectableItem> {
 public:
  CollectableItemType type = CollectableItemType::Coin;
  float valueFloat = 0;
  bool isCollected = false;

  virtual void OnCollect() {}
};

}  // namespace Road::Collectables
