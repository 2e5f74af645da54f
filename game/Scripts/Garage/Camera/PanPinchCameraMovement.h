// PanPinchCameraMovement: moves an orthographic 2D camera on its own every frame. One finger
// pans (the content follows the finger) and the camera coasts on after release; two fingers
// pinch-zoom toward the point between them, within _orthoMin.._orthoMax; near the closest
// zoom the size eases back out toward _orthoMin + 0.6 once no finger is down. The view is
// kept inside the _limit rectangle. A gesture that begins on a UI element moves nothing.
//
// Put it on the camera's own object: it moves its own transform and reads _cameraToMove.
// Pan velocity is in screen pixels per frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace CameraActions {

class PanPinchCameraMovement : public eng::ComponentT<PanPinchCameraMovement> {
 public:
  eng::Ref<eng::Camera> _cameraToMove;
  float _limitXMin = -10, _limitXMax = 10, _limitYMin = -10, _limitYMax = 10;
  float _orthoMin = 2, _orthoMax = 12;
  float _interpolationStep = 0.1f;  // share of the pan velocity lost per coasting frame
  eng::Vec3 initPos;
  eng::Vec2 zoomTarget;
  bool _lastFramePinch = false;
  float initDist = 42;
  float initOrtho = 6;
  bool _initTouch = false;  // the current gesture may not move the camera
  eng::Vec2 _panVelocity;

  void CheckIfUiHasBeenTouched();
  void Panning();
  void Pinching();
  void PanningFunction(eng::Vec2 touchDeltaPosition);
  void PanningInertia();
  void MinOrthoAchievedAnimation();
  void LimitCameraMovement();

  void VisitRefs(eng::RefVisitor& v) override { v(_cameraToMove); }

 protected:
  void Update() override;
};

}  // namespace CameraActions
