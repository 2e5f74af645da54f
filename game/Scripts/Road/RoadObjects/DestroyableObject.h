// DestroyableObject: a road object that breaks when the car runs into it (RoadObjectDestroyer
// calls Explode). The plain kind vanishes at once; Ball and Box break in their own way. Once
// isDestroying is set, further contacts do nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Road::RoadObjects {

class DestroyableObject : public eng::ComponentT<DestroyableObject> {
 public:
  bool isDestroying = false;

  // Adds velocity x 0.5 as an impulse in the body's own axes, when the object has a body.
  virtual void GiveKick(eng::Vec2 velocity);
  virtual void Explode();
};

}  // namespace Road::RoadObjects
