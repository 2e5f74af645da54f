// ParticleSystemRenderer: draws the ParticleSystem on its own object, one sprite quad per
// live particle, `size` units wide (the height keeps the sprite's proportions), tinted by the
// particle's colour, all at this renderer's sorting layer and signed 16-bit order. No sprite
// or no system draws nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Sprite.h"

namespace eng {

class ParticleSystemRenderer : public ComponentT<ParticleSystemRenderer>, public DrawSource {
 public:
  SpritePtr sprite;
  std::string sortingLayerName = "Default";
  int16_t sortingOrder = 0;

  void SubmitDrawItems(DrawList& list) override;
};

}  // namespace eng
