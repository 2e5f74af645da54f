// CullingAreaFollow: keeps the section culler (CullingSystem) over the main camera, moved in
// whole steps of `step` world units rather than with every move of the camera. Every move of
// the culler's large trigger makes the physics look again at everything under it (hundreds of
// ground pieces); in steps it looks once every few metres of driving. The trigger must reach
// beyond the view by more than half a step on each side.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Road::Utils {

class CullingAreaFollow : public eng::ComponentT<CullingAreaFollow> {
 public:
  float step = 5;
  eng::Ref<eng::Transform> target;  // the main camera's, found on creation when not set

  // The grid point nearest `at`, keeping its z.
  static eng::Vec3 Snapped(eng::Vec3 at, float step);

  void VisitRefs(eng::RefVisitor& visit) override { visit(target); }

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace Road::Utils
