// ParalaxBackground: a background layer that follows the camera by a share of its movement,
// so that it seems far away. A lag of 0 moves with the camera, 1 stays fixed in the world.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Road::Utils {

class ParalaxBackground : public eng::ComponentT<ParalaxBackground> {
 public:
  float _lagAmountX = 0, _lagAmountY = 0;
  eng::Ref<eng::Transform> _camera;
  eng::Vec3 _previousCameraPosition;
  eng::Vec3 _targetPosition;

  float ParallaxAmountX() const { return 1 - _lagAmountX; }
  float ParallaxAmountY() const { return 1 - _lagAmountY; }
  // The camera's movement since the last reading; reading it takes a new reading.
  eng::Vec3 CameraMovement();

  void VisitRefs(eng::RefVisitor& visit) override { visit(_camera); }

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace Road::Utils
