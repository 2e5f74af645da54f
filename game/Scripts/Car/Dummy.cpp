/*
 * Re-skins the driver figure and releases it from the car. A head record drives the re-skin: the
 * head renderer is set directly, while the record's other sprites go through a lookup from part
 * type to renderer. Renderers and joints are held as references that can turn null, so each one is
 * tested before use.
 */
#include "Scripts/Car/Dummy.h"

#include "engine/core/World.h"

namespace Car {

void Dummy::VisitRefs(eng::RefVisitor& visit) {
  for (Renderer* r : {&HeadSpriteRenderer, &BodySpriteRenderer, &RightHand1SpriteRenderer,
                      &RightHand2SpriteRenderer, &RightHand3SpriteRenderer,
                      &LeftHand1SpriteRenderer, &LeftHand2SpriteRenderer, &LeftHand3SpriteRenderer,
                      &RightLeg1SpriteRenderer, &RightLeg2SpriteRenderer, &RightLeg3SpriteRenderer,
                      &LeftLeg1SpriteRenderer, &LeftLeg2SpriteRenderer, &LeftLeg3SpriteRenderer})
    visit(*r);
  visit(carItem);
  for (auto& joint : jointsToBreak) visit(joint);
}

eng::SpriteRenderer* Dummy::RendererFor(ChangePartType partType) const {
  // The numeric part type is the index here, so the order is a contract: 0 is the body, 12 the
  // last right-leg piece. The head has no slot.
  const Renderer* byPiece[] = {
      &BodySpriteRenderer,       &LeftHand1SpriteRenderer,  &LeftHand2SpriteRenderer,
      &LeftHand3SpriteRenderer,  &RightHand1SpriteRenderer, &RightHand2SpriteRenderer,
      &RightHand3SpriteRenderer, &LeftLeg1SpriteRenderer,   &LeftLeg2SpriteRenderer,
      &LeftLeg3SpriteRenderer,   &RightLeg1SpriteRenderer,  &RightLeg2SpriteRenderer,
      &RightLeg3SpriteRenderer};
  const int index = static_cast<int>(partType);
  // A value such as -1 or 13 yields null, which ChangeHead skips.
  if (index < 0 || index >= static_cast<int>(std::size(byPiece))) return nullptr;
  return byPiece[index]->get();
}

void Dummy::ChangeHead(std::shared_ptr<const DummyHeadSO> data) {
  if (!data) return;
  headData = data;
  if (auto* head = HeadSpriteRenderer.get()) {
    head->sprite = data->sprite;
    head->sortingOrder = static_cast<int16_t>(data->headSortNum);
  }
  for (const AdditionalPart& part : data->additionalParts)
    if (auto* renderer = RendererFor(part.partType)) renderer->sprite = part.sprite;
}

void Dummy::BreakJoints() {
  for (auto it = jointsToBreak.rbegin(); it != jointsToBreak.rend(); ++it)
    if (eng::Joint2D* joint = it->get()) world().Destroy(joint);
}

}  // namespace Car
