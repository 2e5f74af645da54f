// SpriteRenderer: draws a sprite at its object's transform, tinted by `color`, in world
// units through every camera that sees its object's layer. No sprite draws nothing.
// sortingOrder is a signed 16-bit number; an int given to it keeps its low 16 bits.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer : public ComponentT<SpriteRenderer>, public DrawSource {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  std::string sortingLayerName = "Default";
  int16_t sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  // The share of the screen's pixel density the art is rasterized at (0 to 1): a backdrop
  // that barely moves on the screen shows no more at full density than at half, for a quarter
  // of the pixels.
  float density = 1;

  // The sprite's rect in world space (axis-aligned bounds); empty without a sprite.
  Rect bounds() const;

  void SubmitDrawItems(DrawList& list) override;
};

}  // namespace eng
