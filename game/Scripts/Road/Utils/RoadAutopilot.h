// RoadAutopilot: drives the road like a careful child, for demonstrations and whole-program
// tests: it holds the gas from the start and taps a tilt button while the car's body leans
// more than leanLimit degrees from the slope of the ground under it, through the same
// handlers as the buttons.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ground/SplineGround.h"

namespace Scenes {
class RoadSceneManager;
}

namespace Road::Utils {

class RoadAutopilot : public eng::ComponentT<RoadAutopilot> {
 public:
  eng::Ref<Scenes::RoadSceneManager> roadSceneManager;
  std::vector<eng::Ref<eng::SplineGround>> ground;
  float leanLimit = 12;     // degrees from the ground's slope before a tap
  float tapSeconds = 0.2f;  // how long one tap holds the button

  // The ground's slope in degrees at world x; 0 over a gap, the side with ground at its edge.
  float SlopeAt(float x) const;

  void VisitRefs(eng::RefVisitor& visit) override;

 protected:
  void Update() override;

 private:
  bool gasHeld_ = false;
  int tilt_ = 0;  // 1 left, -1 right, 0 none
  float tapLeft_ = 0;
};

}  // namespace Road::Utils
