/*
 * Follows touch 0 through its phases while it is over a collider and clear of the UI. The
 * beginning stores the collider, movement marks a drag, and the lift compares the two. The flags
 * are static, so all instances share one tap state.
 */
#include "Scripts/Garage/Camera/TapOnObject.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace CameraActions {

void TapOnObject::Update() {
  if (eng::Input::touchCount() == 0) return;
  if (const eng::EventSystem* events = eng::EventSystem::current();
      events && events->IsPointerOverGameObject(0))
    return;
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  const eng::Touch touch = eng::Input::GetTouch(0);
  const eng::Vec2 at = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).xy();
  eng::Collider2D* hit = eng::Physics2D::OverlapPoint(at);
  if (!hit) return;
  switch (touch.phase) {
    case eng::TouchPhase::Began:
      s_firstColliderTouched = hit;
      s_first = true;
      s_second = false;
      break;
    case eng::TouchPhase::Moved:
      // Tests one frame's movement, not the total: with a sensitivity of 10, 11 pixels in a frame
      // make a drag, while ten frames of 8 do not.
      if (std::fabs(touch.deltaPosition.x) > _sensitivity ||
          std::fabs(touch.deltaPosition.y) > _sensitivity)
        s_hasMoved = true;
      break;
    case eng::TouchPhase::Ended:
      if (s_firstColliderTouched == hit && !s_hasMoved)
        s_second = true;
      else
        s_first = false;
      s_hasMoved = false;
      break;
    case eng::TouchPhase::Canceled:
    case eng::TouchPhase::Stationary:
      break;
  }
  if (s_first && s_second) {
    s_first = false;
    s_second = false;
  }
}

}  // namespace CameraActions
