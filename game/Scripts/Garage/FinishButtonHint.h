// FinishButtonHint: makes the finish button breathe once the car could drive: at least
// `minBodies` bodies and `minWheels` wheels joined to the driver figure through fastened
// screws (screws that meet each other, both fastened). A hint only: the button works anyway.
// It looks again every `checkInterval` seconds.
#pragma once

#include "Scripts/Car/CarObject.h"
#include "engine/core/Component.h"

namespace Garage {

class FinishButtonHint : public eng::ComponentT<FinishButtonHint> {
 public:
  eng::Ref<Car::CarObject> carObject;
  eng::Ref<eng::Object> target;  // breathes; keep it apart from the button's own press scale
  int minBodies = 1;
  int minWheels = 2;
  float maxScale = 1.15f, upSeconds = 0.7f, downSeconds = 0.7f;
  float checkInterval = 0.25f;

  // The parts joined to the figure, counted by kind; whether the hint should show.
  bool CarLooksDrivable() const;
  bool IsBreathing() const;

  void VisitRefs(eng::RefVisitor& v) override {
    v(carObject);
    v(target);
  }

 protected:
  void Update() override;

 private:
  void SetBreathing(bool on);
  float sinceCheck_ = 1e9f;
  eng::Vec3 restScale_;
  bool restKnown_ = false;
};

}  // namespace Garage
