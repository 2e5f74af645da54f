// ItemsDeleter: the delete tool. In Delete mode a tap removes the part the dragger's pick
// rule chooses under the finger (busy or not); the driver figure is never removed.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Garage {

class ItemsDeleter : public eng::ComponentT<ItemsDeleter> {
 public:
  uint32_t deletingLayerMask = 0;
  eng::Ref<eng::Camera> mainCamera;
  eng::AudioClipPtr audioItemDelete;

  void TouchBegan(const eng::Touch& touch);
  void TouchMoved(const eng::Touch&) {}
  void TouchEnded(const eng::Touch&) {}

  void VisitRefs(eng::RefVisitor& v) override { v(mainCamera); }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Garage
