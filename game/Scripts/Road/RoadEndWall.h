// RoadEndWall: on the wall that closes the road at its left end, so that a car reversing
// stops there, in view, instead of falling into the dead zone behind. The first time a part
// of the car touches it, it says so in the log. A car reversing towards it is slowed over its
// last few units, so that it meets the tyres at a walking pace and stays on its wheels.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"

namespace Road {

class RoadEndWall : public eng::ComponentT<RoadEndWall>, public eng::CollisionListener2D {
 public:
  bool reached = false;
  float slowingReach = 5;    // from the wall's road side to the car's rear
  float rearReach = 2.5f;    // from the driver figure's body to a long car's rear
  float walkingPace = 2.5f;  // units a second, the fastest a car meets the wall
  float wallRight = 0;       // the wall's road side, world x; set by the scene

  void OnCollisionEnter2D(const eng::Collision2D& collision) override;

 protected:
  void FixedUpdate() override;
};

}  // namespace Road
