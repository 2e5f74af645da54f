// Button: raises onClick when a press that began on it is released over it. A button that
// is not interactable ignores pointers.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Button : public ComponentT<Button>, public IPointerClickHandler {
 public:
  bool interactable = true;
  Event<> onClick;

  void OnPointerClick(PointerEventData&) override {
    if (interactable) onClick.Raise();
  }
};

}  // namespace eng
