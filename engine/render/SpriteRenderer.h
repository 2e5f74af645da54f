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

  // The sprite's rect in world space (axis-aligned bounds); empty without a sprite.
  Rect bounds() const;

  void SubmitDrawItems(DrawList& list) override;
};

}  // namespace eng
