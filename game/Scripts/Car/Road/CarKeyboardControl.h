// CarKeyboardControl: the arrow keys as the road's four buttons (up gas, down brake, left and
// right tilt), through the same handlers, checks included.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Scenes {
class RoadSceneManager;
}

namespace Car::Road {

class CarKeyboardControl : public eng::ComponentT<CarKeyboardControl> {
 public:
  eng::Ref<Scenes::RoadSceneManager> roadSceneManager;

  void VisitRefs(eng::RefVisitor& visit) override { visit(roadSceneManager); }

 protected:
  void Update() override;
};

}  // namespace Car::Road
