// Dummy: the driver figure. It re-skins its fourteen pieces for a chosen head (pieces the
// head does not name keep their look) and breaks the joints that hold it in the car.
#pragma once

#include <memory>
#include <vector>

#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Catalogue/CarItemSO.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Car {

class Dummy : public eng::ComponentT<Dummy> {
 public:
  using Renderer = eng::Ref<eng::SpriteRenderer>;
  Renderer HeadSpriteRenderer, BodySpriteRenderer;
  Renderer RightHand1SpriteRenderer, RightHand2SpriteRenderer, RightHand3SpriteRenderer;
  Renderer LeftHand1SpriteRenderer, LeftHand2SpriteRenderer, LeftHand3SpriteRenderer;
  Renderer RightLeg1SpriteRenderer, RightLeg2SpriteRenderer, RightLeg3SpriteRenderer;
  Renderer LeftLeg1SpriteRenderer, LeftLeg2SpriteRenderer, LeftLeg3SpriteRenderer;
  eng::Ref<Items::CarItem> carItem;  // the part on the figure's own object
  std::vector<eng::Ref<eng::Joint2D>> jointsToBreak;
  std::shared_ptr<const DummyHeadSO> headData;

  // None is ignored.
  void ChangeHead(std::shared_ptr<const DummyHeadSO> data);
  // The joints go at the end of the frame, last first.
  void BreakJoints();
  std::shared_ptr<const DummyHeadSO> GetHeadData() const { return headData; }

  // The renderer a re-skin of `partType` changes; none outside the thirteen pieces.
  eng::SpriteRenderer* RendererFor(ChangePartType partType) const;

  void VisitRefs(eng::RefVisitor& visit) override;
};

}  // namespace Car
