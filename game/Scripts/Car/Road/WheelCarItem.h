// WheelCarItem: on each wheel hung on the car; reports the summed normal impulse of every new
// collision of its wheel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collision2D.h"

namespace Car::Road {

class WheelCarItem : public eng::ComponentT<WheelCarItem>, public eng::CollisionListener2D {
 public:
  static inline eng::Event<float> OnWheelHitObjectEvent;

  void OnCollisionEnter2D(const eng::Collision2D& collision) override {
    float impulse = 0;
    for (const auto& contact : collision.contacts) impulse += contact.normalImpulse;
    OnWheelHitObjectEvent.Raise(impulse);
  }
  // The road objects' destroyer joins each wheel here once road objects exist.
};

}  // namespace Car::Road
