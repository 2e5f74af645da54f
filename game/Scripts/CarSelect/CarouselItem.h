// CarouselItem: a card of a menu carousel. Cards move along their parent's local x and grow
// or shrink; a UI card moves by its RectTransform, a card in the world by its Transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace CarSelect {

class CarouselItem : public eng::Component {
 public:
  int index = 0;
  eng::Ref<eng::RectTransform> rectTransform;

  // Animated: the local x eases there (out-back) over `animationTime`; y and z stay.
  void SetPosition(eng::Vec3 newPos, bool animated, float animationTime);
  // To (scale, scale, 1); animated with the default easing.
  void SetScale(float scale, bool animated, float animationTime);
  float LocalX();

  void VisitRefs(eng::RefVisitor& v) override { v(rectTransform); }

 private:
  eng::RectTransform* Rect();
};

}  // namespace CarSelect
