// ItemFuel: a fuel can. It gives FuelValue units (defaultFuelValue when the scene sets none),
// and when taken removes its icon from the HUD's progress bar.
#pragma once

#include "Scripts/Road/Collectables/CollectableItem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Road::Collectables {

class ItemFuel : public eng::ComponentT<ItemFuel, CollectableItem> {
 public:
  eng::Ref<eng::Object> progressbarIcon;
  eng::AudioClipPtr onCollectAudio;
  float defaultFuelValue = 40;

  float FuelValue() const { return valueFloat; }
  void SetFuelValue(float value) { valueFloat = value; }
  void OnCollect() override;
  void VisitRefs(eng::RefVisitor& v) override { v(progressbarIcon); }

 protected:
  void Awake() override;
};

}  // namespace Road::Collectables
