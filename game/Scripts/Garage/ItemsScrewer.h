// ItemsScrewer: the screw tool. In Screw mode every tap raises OnAddScrew with its world
// point, where the garage fastens the screws under the finger; moves and releases do nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Garage {

class ItemsScrewer : public eng::ComponentT<ItemsScrewer> {
 public:
  static inline eng::Event<eng::Vec2> OnAddScrew;

  eng::Ref<eng::Camera> mainCamera;

  void TouchBegan(const eng::Touch& touch);
  void TouchMoved(const eng::Touch&) {}
  void TouchEnded(const eng::Touch&) {}

  void VisitRefs(eng::RefVisitor& v) override { v(mainCamera); }

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Garage
