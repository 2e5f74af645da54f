// FollowRect: keeps a world object over a UI rectangle as `camera` sees it: centred on the
// rectangle and scaled so that `height` of its own units fill the rectangle's height (under an
// unscaled parent). A panel
// that grows, shrinks or moves (a pop-in, a resized window) takes the object with it. For a
// picture of world objects inside a UI panel, through a camera drawn over the UI.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Utils {

class FollowRect : public eng::ComponentT<FollowRect> {
 public:
  eng::Ref<eng::RectTransform> rect;
  eng::Ref<eng::Camera> camera;
  float height = 1;

  void Place();

  void VisitRefs(eng::RefVisitor& v) override {
    v(rect);
    v(camera);
  }

 protected:
  void OnEnable() override { Place(); }
  void LateUpdate() override { Place(); }
};

}  // namespace Utils
