// Graphic: the base of everything a canvas draws (Image, Text). It draws inside its object's
// RectTransform and, when raycastTarget is set, catches pointers there, so that the topmost
// such graphic under a finger is what the EventSystem reports it pressed. A graphic on an
// object without a RectTransform draws nothing and catches nothing.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace eng {

class RectTransform;
class TextureCache;

struct UiDrawContext {
  Painter& painter;
  TextureCache& textures;
  float scaleFactor;        // screen pixels per canvas unit
  uint64_t rendererSerial;  // RenderSystem::serial() of the renderer drawn to
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Whether the screen point lies inside the graphic's rectangle.
  virtual bool Raycast(Vec2 screen) const;
  virtual void DrawGraphic(UiDrawContext& context) = 0;
};

// The quad on screen of the part `local` (in the rectangle's own space) of a RectTransform.
Quad QuadOf(const RectTransform& rt, const Rect& local, float scaleFactor);

}  // namespace eng
