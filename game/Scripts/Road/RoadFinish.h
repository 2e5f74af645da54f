// RoadFinish: the finish line. Every frame, until it fires, it watches the car's transform
// and fires once the car's x lies beyond its own (an equal x does not finish).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace Road {

class RoadFinish : public eng::ComponentT<RoadFinish> {
 public:
  static inline eng::Event<> OnRoadFinishEvent;

  eng::Ref<eng::Transform> carTransform;
  bool canUpdate = true;

  void VisitRefs(eng::RefVisitor& visit) override { visit(carTransform); }

 protected:
  void Update() override;
};

}  // namespace Road
