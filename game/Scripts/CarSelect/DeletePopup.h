// DeletePopup: the grown-up's confirmation before a slot goes back to its default car. The
// panel pops in (slightly past its size, then back) over a dimming backdrop, with two pictures
// that read without words: the slot's car as it is and the car it will be.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Car {
class CarObject;
}

namespace CarSelect {

class DeletePopup : public eng::ComponentT<DeletePopup> {
 public:
  eng::Ref<eng::Object> blackBg;
  eng::Ref<eng::Object> popupBg;
  float upScaleDuration = 0.4f;
  float downScaleDuration = 0.2f;
  eng::Vec3 popupStartScale{1, 1, 1};
  // The pictures live in the world (real cars); shown and hidden with the backdrop.
  eng::Ref<eng::Object> pictures;
  eng::Ref<Car::CarObject> carAsItIs, carAsItWillBe;

  // Loads both pictures afresh for the slot of `carId`.
  void PictureCar(const std::string& carId);
  void Show();
  void Hide();

  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void Awake() override;
};

}  // namespace CarSelect
