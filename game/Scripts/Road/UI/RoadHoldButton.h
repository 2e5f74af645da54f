// RoadHoldButton: one of the road's four buttons. It calls onPress when a finger goes down
// on it and onRelease when that finger lifts, wherever it lifts; each button follows its own
// finger, so a pedal and a tilt button can be held together.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Road::UI {

class RoadHoldButton : public eng::ComponentT<RoadHoldButton>,
                       public eng::IPointerDownHandler,
                       public eng::IPointerUpHandler {
 public:
  std::function<void()> onPress, onRelease;
  float pressedScale = 0.9f;  // the button sinks a little while held

  bool held() const { return finger_ >= 0; }
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Release();
  int finger_ = -1;
  eng::Vec3 restScale_ = eng::Vec3::One();
};

}  // namespace Road::UI
