// RoadObjectDestroyer: on the car's main body and on each wheel; whatever breakable road object
// the car runs into is told to break, at every new collision.
#pragma once

#include "Scripts/Road/RoadObjects/DestroyableObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

namespace Car::Road {

class RoadObjectDestroyer : public eng::ComponentT<RoadObjectDestroyer>,
                            public eng::CollisionListener2D {
 public:
  void OnCollisionEnter2D(const eng::Collision2D& collision) override {
    if (auto* target =
            collision.otherObject().GetComponent<::Road::RoadObjects::DestroyableObject>())
      target->Explode();
  }
};

}  // namespace Car::Road
