// CarMiniature: a small UI picture of a car as it stands: one image per sprite the car draws
// (its parts, the driver and the head), placed, turned and stacked as in the world, scaled
// to fit the picture's own rectangle. The progress bar's marker shows the car being driven
// this way. Capture() takes the car as it is at that moment; nothing follows it later.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Road::UI {

class CarMiniature : public eng::ComponentT<CarMiniature> {
 public:
  eng::Ref<eng::Transform> car;  // the car's root; every sprite below it is pictured
  bool captured = false;

  // Replaces the picture with the car's sprites; false (and nothing changed) when the car
  // draws none yet.
  bool Capture();
  void VisitRefs(eng::RefVisitor& v) override { v(car); }

 protected:
  // The car is assembled on the road controller's first frame: taken on the first frame
  // after that.
  void LateUpdate() override;
};

}  // namespace Road::UI
