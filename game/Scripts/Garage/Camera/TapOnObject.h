// TapOnObject: recognises a tap on one collider: touch 0 begins on a collider and ends on the
// same one without moving more than _sensitivity pixels in x or y in any frame. Touches over
// UI are not looked at. A recognised tap only clears the flags again (s_first and s_second
// are both set for no longer than the frame of the lift); nothing acts on it yet.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace CameraActions {

class TapOnObject : public eng::ComponentT<TapOnObject> {
 public:
  float _sensitivity = 10;  // pixels of movement per frame that make the touch a drag
  static inline eng::Ref<eng::Collider2D> s_firstColliderTouched;
  static inline bool s_first = false;
  static inline bool s_second = false;
  static inline bool s_hasMoved = false;

 protected:
  void Update() override;
};

}  // namespace CameraActions
