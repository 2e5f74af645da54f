// RoadDeadZone: a trigger area below or beside the road. The first time the driver figure's
// own collider (the one on the object carrying RaceCar) enters it, it raises
// OnRoadDeadZonedHit; car parts falling in do not count.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collision2D.h"

namespace Road {

class RoadDeadZone : public eng::ComponentT<RoadDeadZone>, public eng::CollisionListener2D {
 public:
  static inline eng::Event<> OnRoadDeadZonedHit;

  bool isDead = false;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace Road
