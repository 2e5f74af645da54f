// ScrollRect: a scroll view. Dragging moves `content` (a child of `viewport`, unscaled) with
// the finger along the enabled axes. Past its edges the content either follows freely
// (Unrestricted), stretches with resistance and springs back in about `elasticity` seconds
// (Elastic), or stops at the edge (Clamped). After release it glides on (inertia), its speed
// shrinking to decelerationRate of itself each second, and stops below 1 unit per second.
// A content smaller than the viewport rests where its pivot puts it. Canvas units; motion
// uses unscaled time so paused games still scroll.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class ScrollRect : public ComponentT<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's own rectangle
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vec2 velocity;               // canvas units per second
  Event<Vec2> onValueChanged;  // the normalized position, whenever the content moved

  bool dragging() const { return dragging_; }
  void StopMovement() { velocity = {}; }
  // 0 with the content's left edge at the viewport's left edge, 1 with the right edges met.
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void VisitRefs(RefVisitor& v) override {
    v(content);
    v(viewport);
  }

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  Rect ContentBounds() const;  // in the viewport's space, widened to the view where smaller
  Vec2 Offset(Vec2 delta) const;
  void SetContentPosition(Vec2 position);

  Vec2 pointerStart_, contentStart_, previous_;
  bool dragging_ = false;
};

// Critically damped approach of `current` to `target`, reaching it in about smoothTime;
// `speed` carries the motion between calls.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt);

}  // namespace eng
