/*
 * Scrolls content by changing its anchoredPosition, under a drag or on its own afterwards.
 * OnBeginDrag stores the start, OnDrag places the content relative to it, and LateUpdate measures
 * velocity while dragging and uses it up once OnEndDrag has cleared dragging_. Both paths get
 * their edge correction from Offset, which compares ContentBounds with the view's rectangle.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// How far a drag past the edge actually moves: ever less the further it goes, never more
// than the view's size.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return overStretch;
  // 100 past the edge of a 400 view gives (1 - 1 / 1.1375) * 400, about 48.
  float resisted = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
  return overStretch < 0 ? -resisted : resisted;
}

// The shift that closes a gap at an edge: content from 20 to 520 over a view from 0 to 400 gives
// -20. Content at least as wide as the view can leave a gap on one side only.
float AxisOffset(float cMin, float cMax, float vMin, float vMax) {
  if (cMin > vMin) return vMin - cMin;
  if (cMax < vMax) return vMax - cMax;
  return 0;
}

}  // namespace

// A critically damped spring; `decay` approximates e^-x. `speed` is both read and written, so the
// caller must keep it between frames.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(1e-4f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((target - current > 0) == (out > target)) {  // overshot: stop on the target
    out = target;
    speed = 0;
  }
  return out;
}

RectTransform* ScrollRect::View() const {
  if (viewport) return viewport.get();
  return object().GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* view = View();
  if (!content || !view) return {};
  Affine toView = view->localToCanvas().Inverse() * content->localToCanvas();
  Rect c = TransformRect(toView, content->rect());
  Rect v = view->rect();
  // A content smaller than the view is widened around its pivot to fill it.
  if (c.width < v.width) {
    // View 400, content 300, pivot 0.5: the left edge moves out by 50 and the width becomes 400.
    float excess = v.width - c.width;
    c.x -= excess * content->pivot.x;
    c.width = v.width;
  }
  if (c.height < v.height) {
    float excess = v.height - c.height;
    c.y -= excess * content->pivot.y;
    c.height = v.height;
  }
  return c;
}

// `delta` is a move not yet made; the result is what to add to it to stay within the edges. A
// locked axis yields 0.
Vec2 ScrollRect::Offset(Vec2 delta) const {
  RectTransform* view = View();
  if (movementType == MovementType::Unrestricted || !content || !view) return {};
  Rect c = ContentBounds(), v = view->rect();
  Vec2 offset;
  if (horizontal) offset.x = AxisOffset(c.x + delta.x, c.x + c.width + delta.x, v.x, v.x + v.width);
  if (vertical) offset.y = AxisOffset(c.y + delta.y, c.y + c.height + delta.y, v.y, v.y + v.height);
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  if (!content) return;
  Vec2& at = content->anchoredPosition;
  if (horizontal) at.x = position.x;
  if (vertical) at.y = position.y;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = View();
  if (!isActiveAndEnabled() || !content || !view) return;
  // From the press, not from where the drag threshold was crossed: the list stays under the
  // finger.
  pointerStart_ = view->ScreenToLocalPoint(e.pressPosition);
  contentStart_ = content->anchoredPosition;
  velocity = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = View();
  if (!dragging_ || !isActiveAndEnabled() || !content || !view) return;
  // Measured from the stored start, so per-frame errors do not add up.
  Vec2 position = contentStart_ + (view->ScreenToLocalPoint(e.position) - pointerStart_);
  Vec2 offset = Offset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect v = view->rect();
    // `position` already sits at the edge here; this lets it past again by the damped amount.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = world().unscaledDeltaTime();
  // Also guards the division by dt below.
  if (dt <= 0) return;
  Vec2 offset = Offset({});
  if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
    Vec2 position = content->anchoredPosition;
    float* pos[2] = {&position.x, &position.y};
    float* vel[2] = {&velocity.x, &velocity.y};
    float off[2] = {offset.x, offset.y};
    for (int axis = 0; axis < 2; ++axis) {
      float& p = *pos[axis];
      float& v = *vel[axis];
      if (movementType == MovementType::Elastic && off[axis] != 0) {
        p = SmoothDamp(p, p + off[axis], v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The power of dt makes the loss independent of frame rate: a rate of 0.1 leaves a tenth
        // of the speed after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position += Offset(position - content->anchoredPosition);
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    // Needs previous_ from the last LateUpdate, so that is overwritten only below. At dt 0.02
    // velocity moves a fifth of the way to the fresh value.
    Vec2 fresh = (content->anchoredPosition - previous_) / dt;
    velocity = velocity + (fresh - velocity) * std::min(1.f, dt * 10);
  }
  // Also catches moves made elsewhere, such as by SetHorizontalNormalizedPosition.
  if (content->anchoredPosition != previous_) {
    previous_ = content->anchoredPosition;
    onValueChanged.Raise({horizontalNormalizedPosition(), 0});
  }
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* view = View();
  if (!content || !view) return 0;
  Rect c = ContentBounds(), v = view->rect();
  if (c.width <= v.width) return c.x < v.x ? 1.f : 0.f;
  // Content 1000 wide that starts 300 left of a 400 view gives 300 / 600 = 0.5. Content pulled
  // past an edge gives values outside 0 to 1.
  return (v.x - c.x) / (c.width - v.width);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  RectTransform* view = View();
  if (!content || !view) return;
  Rect c = ContentBounds(), v = view->rect();
  // The inverse of horizontalNormalizedPosition; `value` is not clamped, so one outside 0 to 1
  // places the content past an edge.
  float wantedX = v.x - value * (c.width - v.width);
  content->anchoredPosition.x += wantedX - c.x;
}

}  // namespace eng
