// RoadDummyHead: on the driver figure's head piece in a road. The head's first collision
// breaks it and is reported; later ones are not.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"

namespace Car::Road {

class RoadDummyHead : public eng::ComponentT<RoadDummyHead>, public eng::CollisionListener2D {
 public:
  static inline eng::Event<> OnRoadHeadHit;

  bool isBroke = false;

  void OnCollisionEnter2D(const eng::Collision2D&) override {
    if (isBroke) return;
    isBroke = true;
    eng::Log::Info("Hit head");
    OnRoadHeadHit.Raise();
  }
};

}  // namespace Car::Road
