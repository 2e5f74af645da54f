// RoadEndWall: on the wall that closes the road at its left end, so that a car reversing
// stops there, in view, instead of falling into the dead zone behind. The first time a part
// of the car touches it, it says so in the log.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"

namespace Road {

class RoadEndWall : public eng::ComponentT<RoadEndWall>, public eng::CollisionListener2D {
 public:
  bool reached = false;

  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};

}  // namespace Road
