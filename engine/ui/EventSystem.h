// EventSystem: turns this frame's touches (from Input) into pointer events on UI objects;
// see PointerEvents.h for who gets what. One pointer per touch, its id the touch's fingerId.
// Add it to the World after Input: it works in BeginFrame, once Input has built the frame's
// touches, so handlers run before any Update of the frame.
//
// Hits come from the canvases, topmost canvas (highest sortingOrder) and topmost graphic
// first; extra raycasters (world objects) are asked, in the order added, only where no UI
// graphic is hit. Raycasters are not owned; remove them before they die.
#pragma once

#include <map>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  virtual Object* Raycast(Vec2 screen) = 0;
};

class EventSystem final : public System {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;

  static EventSystem* current();

  float pixelDragThreshold = 10;

  // Whether the pointer is over a UI raycast target; for a touch lifted this frame, whether
  // it was over one where it lifted.
  bool IsPointerOverGameObject(int pointerId) const;
  // Touch 0 (the mouse drives it).
  bool IsPointerOverGameObject() const { return IsPointerOverGameObject(0); }

  // The topmost UI raycast target at a screen point; none when no graphic is there.
  Object* RaycastUi(Vec2 screen) const;

  void AddRaycaster(PointerRaycaster* raycaster);
  void RemoveRaycaster(PointerRaycaster* raycaster);

  void BeginFrame(World& world) override;
  // The frame's touches, as BeginFrame reads them from Input; tests may call it directly.
  void Process(const std::vector<Touch>& touches);

 private:
  void Press(PointerEventData& p);
  void Move(PointerEventData& p);
  void Release(PointerEventData& p);
  void EnterExit(PointerEventData& p, Object* target);
  Object* RaycastAll(Vec2 screen, bool& overUi) const;

  std::map<int, PointerEventData> pointers_;
  std::map<int, bool> overUi_;
  std::vector<PointerRaycaster*> raycasters_;
  EventSystem* previous_;
};

}  // namespace eng
