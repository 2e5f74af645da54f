// Crane: a crane on the road. A destroyable one hands its spread to its breakable part; any
// other crane's breakable part is switched off and neither breaks nor sounds.
#pragma once

#include "Scripts/Road/RoadObjects/Crane/DestroyableCrane.h"

namespace Road::RoadObjects {

class Crane : public eng::ComponentT<Crane> {
 public:
  bool isDestroyable = false;
  float partsSpreadAngle = 2;
  float partsSpreadForce = 2;
  eng::Ref<DestroyableCrane> destroyableCrane;

  void VisitRefs(eng::RefVisitor& v) override { v(destroyableCrane); }

 protected:
  void Awake() override;
};

}  // namespace Road::RoadObjects
