// Camera: an orthographic view of the world onto the whole screen. orthographicSize is half
// the view's height in world units; the width follows the screen's aspect. The camera looks
// along +z from its position, so objects with greater z are further away. Its rotation is not
// applied. Screen points are pixels of Screen::Current(), origin bottom left, y up; the z of
// a screen point is the distance in front of the camera.
//
// A camera drawn over the UI (drawOverUi) puts its view on top of the canvases whose
// sortingOrder is at most uiOrder, under the rest: world objects shown inside a UI panel. It
// never clears what lies below it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public ComponentT<Camera> {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::Hex(0x314d79);
  bool clearBackground = true;  // false draws over what earlier cameras drew
  bool isMainCamera = false;    // the "MainCamera" tag
  float depth = 0;              // cameras draw in increasing depth
  uint32_t cullingMask = ~0u;   // bit n set: objects on layer n are drawn
  bool drawOverUi = false;
  int uiOrder = 0;

  // The first active camera tagged main, else the first active camera; none without one.
  static Camera* main();

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;
  // The part of the world in view, in world units.
  Rect viewRect() const;
};

}  // namespace eng
