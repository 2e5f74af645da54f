/*
 * Rounds the target's x and y to a grid late in the frame and moves the object only when the
 * rounded point differs from where it stands, keeping its own z.
 */
#include "Scripts/Road/Utils/CullingAreaFollow.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace Road::Utils {

eng::Vec3 CullingAreaFollow::Snapped(eng::Vec3 at, float step) {
  // A zero, negative or NaN step turns the snapping off.
  if (!(step > 0)) return at;
  return {std::round(at.x / step) * step, std::round(at.y / step) * step, at.z};
}

void CullingAreaFollow::Awake() {
  if (!target)
    if (eng::Camera* camera = eng::Camera::main()) target = &camera->transform();
  LateUpdate();
}

void CullingAreaFollow::LateUpdate() {
  if (!target) return;
  const eng::Vec3 here = transform().position();
  eng::Vec3 wanted = Snapped(target->position(), step);
  wanted.z = here.z;
  if (wanted.x != here.x || wanted.y != here.y) transform().SetPosition(wanted);
}

}  // namespace Road::Utils
