// Pointer events: what the EventSystem tells UI components about fingers. A component takes
// an event by deriving from its handler interface; every active, enabled handler on the
// receiving object is called. Positions are screen pixels, origin bottom left, y up.
//
//   down   to the first object, from the topmost raycast target under the finger upwards,
//          that handles it (pointerPress)
//   up     to pointerPress when the finger lifts (or when a drag begins elsewhere)
//   click  to pointerPress when the finger lifts over an object whose click handler it is
//   enter / exit  as the finger moves over and off objects (and their parents); a lifted
//          finger exits everything
//   begin drag / drag / end drag  to the first drag handler above the pressed target, once
//          the finger has moved pixelDragThreshold from where it went down
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;  // since the previous frame
  Vec2 pressPosition;
  Ref<Object> pointerEnter;     // the object under the pointer
  Ref<Object> pointerPress;     // the object that took the down
  Ref<Object> rawPointerPress;  // the raycast target under the pointer at the down
  Ref<Object> pointerDrag;      // the object taking drag events
  Ref<Object> pointerCurrentRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool used = false;
  void Use() { used = true; }
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Calls `call` on every active, enabled component of `obj` implementing I; false when none.
template <class I, class F>
bool ExecuteEvent(Object* obj, F&& call) {
  if (!obj) return false;
  std::vector<I*> handlers;
  for (const auto& c : obj->components())
    if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
  for (I* h : handlers) call(*h);
  return !handlers.empty();
}

// The first object from `obj` upwards with an active, enabled handler of I; none without.
template <class I>
Object* FindEventHandler(Object* obj) {
  for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
    if (!t->object().activeInHierarchy()) continue;
    for (const auto& c : t->object().components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return &t->object();
  }
  return nullptr;
}

}  // namespace eng
