// SkeletonMeshRenderer: draws the SkeletonAnimation on its own object: one sprite quad per
// slot, in the slots' draw order, all at this renderer's sorting layer and order (a signed
// 16-bit number, like SpriteRenderer's) and at the object's depth. Nothing without a
// skeleton or data; slots without a sprite draw nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawItem.h"

namespace eng {

class SkeletonMeshRenderer : public ComponentT<SkeletonMeshRenderer>, public DrawSource {
 public:
  std::string sortingLayerName = "Default";
  int16_t sortingOrder = 0;
  Color color = Color::White();  // tints every slot on top of the slot's own colour

  void SubmitDrawItems(DrawList& list) override;
};

}  // namespace eng
