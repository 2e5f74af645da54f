/*
 * Late in the frame, adds a per-axis share of the camera's latest movement to the layer's position
 * and leaves its z alone. With a lag of 0.75, a camera move of 4 shifts the layer by 1.
 */
#include "Scripts/Road/Utils/ParalaxBackground.h"

#include "engine/render/Camera.h"

namespace Road::Utils {

void ParalaxBackground::Awake() {
  if (eng::Camera* camera = eng::Camera::main()) _camera = &camera->transform();
  if (_camera) _previousCameraPosition = _camera->position();
  _targetPosition = transform().position();
}

eng::Vec3 ParalaxBackground::CameraMovement() {
  if (!_camera) return {};
  const eng::Vec3 now = _camera->position();
  const eng::Vec3 movement = now - _previousCameraPosition;
  _previousCameraPosition = now;
  return movement;
}

void ParalaxBackground::LateUpdate() {
  const eng::Vec3 m = CameraMovement();
  // Movement under 0.00001 units is dropped for good, as the reading has already advanced.
  if (m.x * m.x + m.y * m.y + m.z * m.z < 1e-10f) return;
  const eng::Vec3 p = transform().position();
  _targetPosition = {p.x + m.x * ParallaxAmountX(), p.y + m.y * ParallaxAmountY(), p.z};
  transform().SetPosition(_targetPosition);
}

}  // namespace Road::Utils
