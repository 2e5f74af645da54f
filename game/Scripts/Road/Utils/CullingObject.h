// CullingObject: a road section whose visible content sits in its direct children. Its box
// collider marks the section's extent; the section starts hidden and is shown only while the
// box overlaps the CullingSystem's trigger.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/BoxCollider2D.h"

namespace Road::Utils {

class CullingObject : public eng::ComponentT<CullingObject> {
 public:
  bool AllowColliderTriggered = true;
  eng::Ref<eng::BoxCollider2D> boxCollider2D;

  void SetVisible(bool value);
  void VisitRefs(eng::RefVisitor& visit) override { visit(boxCollider2D); }

 protected:
  void Awake() override;
};

}  // namespace Road::Utils
