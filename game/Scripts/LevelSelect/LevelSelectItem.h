// LevelSelectItem: one road's card on the road selection screen; its button reports a tap.
#pragma once

#include <functional>
#include <memory>

#include "Scripts/CarSelect/CarouselItem.h"
#include "Scripts/Catalogue/CarItemSO.h"
#include "engine/core/Event.h"

namespace LevelSelect {

class LevelSelectItem : public eng::ComponentT<LevelSelectItem, CarSelect::CarouselItem> {
 public:
  static inline eng::Event<LevelSelectItem&> OnClickItemEvent;
  std::shared_ptr<LevelInfo> levelData;
  // Asked before the middle card opens its road; false keeps the screen (the card said no).
  std::function<bool(LevelSelectItem&)> opens;

  void OnPlayClick() {
    if (OnClickItemEvent.HasSubscribers()) OnClickItemEvent.Raise(*this);
  }

 protected:
  // The card's button is bound here rather than by whoever builds the card, so that every
  // copy made from a card template is bound to itself.
  void Awake() override;
};

}  // namespace LevelSelect
