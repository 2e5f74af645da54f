/*
 * Moves and scales a card either at once or by a tween, hiding from callers whether it sits in a
 * UI layout or in the world. Position goes through the RectTransform when there is one and through
 * the Transform otherwise, while scale uses the Transform in both cases.
 */
#include "Scripts/CarSelect/CarouselItem.h"

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace CarSelect {

// The component is looked up on first use and then kept; a card without one repeats the lookup on
// each call.
eng::RectTransform* CarouselItem::Rect() {
  if (!rectTransform) rectTransform = object().GetComponent<eng::RectTransform>();
  return rectTransform.get();
}

float CarouselItem::LocalX() {
  if (auto* rect = Rect()) return rect->anchoredPosition.x;
  return transform().localPosition().x;
}

void CarouselItem::SetPosition(eng::Vec3 newPos, bool animated, float animationTime) {
  eng::RectTransform* rect = Rect();
  if (!animated) {
    if (rect)
      rect->anchoredPosition = newPos.xy();
    else
      transform().SetLocalPosition(newPos);
    return;
  }
  // The tween can outlast the card, so its callbacks hold a Ref and test it on each step instead
  // of capturing a bare this.
  eng::Ref<CarouselItem> self = this;
  eng::To([self] { return self ? self->LocalX() : 0.f; },
          [self](float x) {
            if (!self) return;
            if (auto* r = self->rectTransform.get()) {
              r->anchoredPosition.x = x;
            } else {
              eng::Vec3 p = self->transform().localPosition();
              p.x = x;
              self->transform().SetLocalPosition(p);
            }
          },
          newPos.x, animationTime)
      .SetEase(eng::Ease::OutBack)
      .SetTarget(&transform());
}

void CarouselItem::SetScale(float scale, bool animated, float animationTime) {
  Rect();
  const eng::Vec3 target{scale, scale, 1};
  if (animated)
    eng::DOScale(transform(), target, animationTime);
  else
    transform().SetLocalScale(target);
}

}  // namespace CarSelect
