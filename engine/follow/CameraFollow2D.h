// CameraFollow2D: keeps a camera on a moving target, side-on. Put it on the camera's object;
// the last one enabled is Instance() (one follow camera per scene). Each frame, after every
// Update and after physics has moved the bodies, it eases the camera's x and y towards the
// target's position plus `offset`, each axis only while its follow switch is on, then keeps
// the camera's view inside `bounds` when bounds are set. The camera's own z never changes.
//
// Units: world units and seconds. smoothTime is the time constant of the easing (after one
// smoothTime the camera has closed about 63% of the gap); 0 follows without lag. A camera
// without a target, or with both switches off, stays where it is.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Camera;

class CameraFollow2D : public ComponentT<CameraFollow2D> {
 public:
  Ref<Transform> target;
  Vec2 offset;  // added to the target's position: where the camera looks
  float smoothTime = 0.2f;
  bool followHorizontal = true;
  bool followVertical = true;
  // The part of the world the view may show (x, y bottom left, width, height). A view larger
  // than the bounds on an axis is centred on them along that axis.
  std::optional<Rect> bounds;

  // The follow camera of the scene: the last one enabled that is still enabled; none without.
  static CameraFollow2D* Instance();

  // Puts the camera at (x, y) at once, without easing, held inside the bounds.
  void MoveCameraInstantlyToPosition(Vec2 position);
  // Where the camera heads for this frame, before easing (target plus offset, inside bounds).
  std::optional<Vec2> desiredPosition() const;
  // Eases one frame of `dt` seconds; the frame calls it, tests may too.
  void Follow(float dt);

  void VisitRefs(RefVisitor& visit) override { visit(target); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Vec2 Bounded(Vec2 position) const;
  Vec2 HalfView() const;
};

}  // namespace eng
