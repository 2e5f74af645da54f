/*
 * Picks the camera in use and converts between screen pixels and world units; both conversions and
 * viewRect take their scale from pixelsPerUnit, so they agree with each other.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace eng {

Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : world->FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->isMainCamera) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::pixelsPerUnit() const {
  // The floor of 1e-6 keeps a zero or negative size from dividing by zero or turning the view
  // over. A screen 720 pixels high at size 5 gives 720 / 10 = 72 pixels per unit.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return float(Screen::Current().height) / (2 * size);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Screen& s = Screen::Current();
  Vec3 eye = transform().position();
  float ppu = pixelsPerUnit();
  return {eye.x + (screen.x - s.width / 2.f) / ppu, eye.y + (screen.y - s.height / 2.f) / ppu,
          eye.z + screen.z};
}

// Undoes ScreenToWorldPoint: the eye's own x and y land on the screen's centre.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Screen& s = Screen::Current();
  Vec3 eye = transform().position();
  float ppu = pixelsPerUnit();
  return {(world.x - eye.x) * ppu + s.width / 2.f, (world.y - eye.y) * ppu + s.height / 2.f,
          world.z - eye.z};
}

Rect Camera::viewRect() const {
  const Screen& s = Screen::Current();
  float ppu = pixelsPerUnit();
  Vec3 eye = transform().position();
  float w = s.width / ppu, h = s.height / ppu;
  return {eye.x - w / 2, eye.y - h / 2, w, h};
}

}  // namespace eng
