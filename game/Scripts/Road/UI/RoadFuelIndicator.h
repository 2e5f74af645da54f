// RoadFuelIndicator: a fill-type fuel gauge. Given the published fuel value (-75 with a full
// tank, +75 with an empty one) it fills its image from 1 down to 0. Nothing connects it to the
// fuel event: the road's HUD drives its needle gauge itself, and a scene that wants a fill
// gauge calls OnFuelUpdate.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Road::UI {

class RoadFuelIndicator : public eng::ComponentT<RoadFuelIndicator> {
 public:
  eng::Ref<eng::Image> _fuleIndicatorImage;

  static float FillFor(float fuelValue);  // -75 -> 1, +75 -> 0, clamped
  void OnFuelUpdate(float value);
  void VisitRefs(eng::RefVisitor& v) override { v(_fuleIndicatorImage); }
};

}  // namespace Road::UI
