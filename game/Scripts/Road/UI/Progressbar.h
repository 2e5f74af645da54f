// Progressbar: the HUD's bar from the road's start to its end, on which the car's picture
// moves with the car's x (clamped to the bar at both ends). The fuel cans' icons stand on
// `iconLayer`, drawn under the car's picture.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Road::UI {

class Progressbar : public eng::ComponentT<Progressbar> {
 public:
  eng::Ref<eng::Transform> startTransform, endTransform, targetTransform;
  eng::Ref<eng::Image> _avaImage;
  eng::Ref<eng::Transform> iconLayer;
  float trackWidth = 1070;  // UI units
  float trackOffset = 0;    // the bar's left end, UI units

  // 0 at the start marker, 1 at the end marker; only x counts.
  float GetPercentPosition(const eng::Transform* targetOnMap) const;
  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void Update() override;
};

}  // namespace Road::UI
