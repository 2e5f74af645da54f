// ItemsScrewer: the screw tool. In Screw mode every tap raises OnAddScrew with its world
// point, where the garage fastens the screws under the finger; moves and releases do nothing.
#pragma once

#include "Scripts/Garage/GarageTapTool.h"
#include "engine/core/Event.h"

namespace Garage {

class ItemsScrewer : public eng::ComponentT<ItemsScrewer, GarageTapTool> {
 public:
  static inline eng::Event<eng::Vec2> OnAddScrew;

  void TouchBegan(const eng::Touch& touch) override;

 protected:
  GarageMode toolMode() const override { return GarageMode::Screw; }
};

}  // namespace Garage
