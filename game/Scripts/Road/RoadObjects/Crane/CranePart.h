// CranePart: on each piece of a crane that has a body of its own (the legs, the beam); passes
// the piece's collisions on to the crane's breakable part, which has no collider itself.
#pragma once

#include "Scripts/Road/RoadObjects/Crane/DestroyableCrane.h"

namespace Road::RoadObjects {

class CranePart : public eng::ComponentT<CranePart>, public eng::CollisionListener2D {
 public:
  eng::Ref<DestroyableCrane> crane;

  void OnCollisionEnter2D(const eng::Collision2D& collision) override {
    if (crane) crane->OnCollisionEnter2D(collision);
  }
  void VisitRefs(eng::RefVisitor& v) override { v(crane); }
};

}  // namespace Road::RoadObjects
