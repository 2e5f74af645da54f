// ItemsDeleter: the delete tool. In Delete mode a tap removes the part the dragger's pick
// rule chooses under the finger (busy or not); the driver figure is never removed.
#pragma once

#include <cstdint>

#include "Scripts/Garage/GarageTapTool.h"
#include "engine/audio/AudioClip.h"

namespace Garage {

class ItemsDeleter : public eng::ComponentT<ItemsDeleter, GarageTapTool> {
 public:
  uint32_t deletingLayerMask = 0;
  eng::AudioClipPtr audioItemDelete;

  void TouchBegan(const eng::Touch& touch) override;

 protected:
  GarageMode toolMode() const override { return GarageMode::Delete; }
};

}  // namespace Garage
