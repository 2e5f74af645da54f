// Sprite: a picture from an art file (SVG, or PNG) with its size in world units and its
// pivot. The art's own size (an SVG's width and height, a PNG's pixels) divided by
// pixelsPerUnit is the sprite's size in units. Sprites are shared and immutable; the pixels
// themselves live in the TextureCache of the renderer that draws them, rasterized at the size
// the screen needs.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace eng {

struct Sprite {
  std::string path;
  Vec2 artSize;  // the art's natural size in pixels
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};  // fraction of the size, origin bottom left
  bool isVector = false;   // SVG art can be rasterized again at any size

  Vec2 size() const { return artSize / pixelsPerUnit; }

  // Reads the art's size; none with a logged reason when the file cannot be read.
  static std::shared_ptr<const Sprite> Load(const std::string& path, float pixelsPerUnit = 100,
                                            Vec2 pivot = {0.5f, 0.5f});
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
