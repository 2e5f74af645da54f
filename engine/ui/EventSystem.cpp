/*
 * Turns the frame's touches into pointer events on scene objects. BeginFrame() passes them to
 * Process(), which first lifts fingers that disappeared, then raycasts each touch and routes it
 * through Press(), Move() or Release(). What a finger pressed, drags and hovers is kept in
 * `pointers_` between frames, and all three steps use EnterExit() to keep hovering up to date. UI
 * is asked before the registered raycasters, so a graphic shields what lies behind it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {
namespace {

EventSystem* g_current = nullptr;

bool IsAncestorOrSelf(Object* a, Object* of) {
  for (Transform* t = of ? &of->transform() : nullptr; t; t = t->parent())
    if (&t->object() == a) return true;
  return false;
}

// Climbs from `a` until an object also contains `b`, which gives the nearest shared ancestor. Null
// when either is null or they are in separate trees.
Object* CommonAncestor(Object* a, Object* b) {
  for (Transform* t = a ? &a->transform() : nullptr; t; t = t->parent())
    if (IsAncestorOrSelf(&t->object(), b)) return &t->object();
  return nullptr;
}

}  // namespace

// The newest instance becomes current, and the one it displaced returns if this one is still
// current when destroyed.
EventSystem::EventSystem() : previous_(g_current) {
  g_current = this;
}

EventSystem::~EventSystem() {
  if (g_current == this) g_current = previous_;
}

EventSystem* EventSystem::current() {
  return g_current;
}

// An unknown finger counts as not over UI.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = overUi_.find(pointerId);
  return it != overUi_.end() && it->second;
}

void EventSystem::AddRaycaster(PointerRaycaster* r) {
  raycasters_.push_back(r);
}

void EventSystem::RemoveRaycaster(PointerRaycaster* r) {
  raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), r), raycasters_.end());
}

Object* EventSystem::RaycastUi(Vec2 screen) const {
  World* world = World::Current();
  if (!world) return nullptr;
  std::vector<Canvas*> canvases;
  for (Canvas* c : world->FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled()) canvases.push_back(c);
  // Later canvases of equal order draw on top, so they are asked first too.
  std::reverse(canvases.begin(), canvases.end());
  // Canvases A, B, C with orders 0, 1, 0 are reversed to C, B, A and sorted to B, C, A; the stable
  // sort preserves the reversal among equals.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (Canvas* canvas : canvases) {
    auto graphics = canvas->Graphics();
    // Backwards, because the graphic drawn last is on top.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      if (!it->graphic->raycastTarget) continue;
      // The part of a graphic cut away by a mask cannot be hit.
      if (it->clip && !it->clip->Contains(screen)) continue;
      if (it->graphic->Raycast(screen)) return &it->graphic->object();
    }
  }
  return nullptr;
}

Object* EventSystem::RaycastAll(Vec2 screen, bool& overUi) const {
  Object* hit = RaycastUi(screen);
  overUi = hit != nullptr;
  // Raycasters are asked in the order they were added, and the first hit wins.
  for (size_t i = 0; !hit && i < raycasters_.size(); ++i) hit = raycasters_[i]->Raycast(screen);
  return hit;
}

void EventSystem::BeginFrame(World&) {
  if (Input::Get()) Process(Input::touches());
}

void EventSystem::Process(const std::vector<Touch>& touches) {
  // A finger that vanished without an end (input reset) is lifted here.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool present = std::any_of(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == it->first; });
    if (present) {
      ++it;
      continue;
    }
    // Released before erasing, so that handlers still get their up, end-drag and exit events.
    Release(it->second);
    it = pointers_.erase(it);
  }
  // A finger that ended last frame kept its entry until now, so IsPointerOverGameObject() could
  // still answer for it during that frame.
  for (auto it = overUi_.begin(); it != overUi_.end();)
    it = pointers_.count(it->first) ? std::next(it) : overUi_.erase(it);

  for (const Touch& t : touches) {
    // Tested before the lookup below creates the entry. A new finger has no earlier position, so
    // its delta is zero.
    bool fresh = !pointers_.count(t.fingerId);
    PointerEventData& p = pointers_[t.fingerId];
    p.pointerId = t.fingerId;
    p.delta = fresh ? Vec2{} : t.position - p.position;
    p.position = t.position;
    p.used = false;
    bool overUi = false;
    p.pointerCurrentRaycast = RaycastAll(p.position, overUi);
    overUi_[t.fingerId] = overUi;
    // A finger first seen in a later phase is pressed too, so Move() and Release() find a set-up
    // pointer.
    if (t.phase == TouchPhase::Began || fresh) Press(p);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(p);
      pointers_.erase(t.fingerId);
    } else {
      Move(p);
    }
  }
}

void EventSystem::Press(PointerEventData& p) {
  Object* hit = p.pointerCurrentRaycast.get();
  p.pressPosition = p.position;
  p.eligibleForClick = true;
  p.dragging = false;
  p.delta = {};
  EnterExit(p, hit);
  // Without a down handler the click handler becomes the press target. A Button is pressed this
  // way: it gets no down event, but Release() can match it for the click.
  Object* press = FindEventHandler<IPointerDownHandler>(hit);
  if (press)
    ExecuteEvent<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(p); });
  else
    press = FindEventHandler<IPointerClickHandler>(hit);
  p.pointerPress = press;
  p.rawPointerPress = hit;
  p.pointerDrag = FindEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& p) {
  EnterExit(p, p.pointerCurrentRaycast.get());
  Object* drag = p.pointerDrag.get();
  if (!drag) return;
  // Measured from the press point, not from the last frame, so slow drags count: with a threshold
  // of 10, two moves of 6 in one direction start the drag on the second.
  if (!p.dragging && Vec2::Distance(p.position, p.pressPosition) >= pixelDragThreshold) {
    ExecuteEvent<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(p); });
    p.dragging = true;
    // A drag taken by another object (a scroll view above a button) cancels the press.
    if (Object* press = p.pointerPress.get(); press && press != drag) {
      ExecuteEvent<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
      // With the press cleared, Release() sends neither a second up event nor a click. An object
      // that is both press and drag target keeps its press and can still be clicked after the
      // drag.
      p.pointerPress = nullptr;
      p.eligibleForClick = false;
    }
  }
  // `pointerDrag` is read again because the begin-drag handler has run since. The frame that
  // starts a drag also delivers its movement here.
  if (p.dragging && (p.delta.x != 0 || p.delta.y != 0) && p.pointerDrag)
    ExecuteEvent<IDragHandler>(p.pointerDrag.get(), [&](auto& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p) {
  Object* hit = p.pointerCurrentRaycast.get();
  if (Object* press = p.pointerPress.get()) {
    ExecuteEvent<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p); });
    // A click needs the finger to lift over the same handler it pressed; sliding off gives the up
    // event alone.
    if (p.eligibleForClick && FindEventHandler<IPointerClickHandler>(hit) == press)
      ExecuteEvent<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(p); });
  }
  if (p.dragging && p.pointerDrag)
    ExecuteEvent<IEndDragHandler>(p.pointerDrag.get(), [&](auto& h) { h.OnEndDrag(p); });
  p.pointerPress = nullptr;
  p.pointerDrag = nullptr;
  p.dragging = false;
  p.eligibleForClick = false;
  // A null target has no common ancestor, so the exit events run from the hovered object up to the
  // root.
  EnterExit(p, nullptr);
}

// Moving between two items of one list exits the old item and enters the new one, while the list,
// their common ancestor, hears nothing. `pointerEnter` changes between the two loops, so exit
// handlers still see the old object and enter handlers the new one.
void EventSystem::EnterExit(PointerEventData& p, Object* target) {
  Object* old = p.pointerEnter.get();
  if (old == target) return;
  Object* common = CommonAncestor(old, target);
  for (Transform* t = old ? &old->transform() : nullptr; t && &t->object() != common;
       t = t->parent())
    ExecuteEvent<IPointerExitHandler>(&t->object(), [&](auto& h) { h.OnPointerExit(p); });
  p.pointerEnter = target;
  for (Transform* t = target ? &target->transform() : nullptr; t && &t->object() != common;
       t = t->parent())
    ExecuteEvent<IPointerEnterHandler>(&t->object(), [&](auto& h) { h.OnPointerEnter(p); });
}

}  // namespace eng
