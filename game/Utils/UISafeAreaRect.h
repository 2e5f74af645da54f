// UISafeAreaRect: on creation, anchors its object's RectTransform to the screen's safe area
// (the part free of notches and rounded corners), as fractions of the screen. It does not
// follow later changes of the safe area.
#pragma once

#include "engine/core/Component.h"

class UISafeAreaRect : public eng::ComponentT<UISafeAreaRect> {
 public:
  void UpdateSafeArea();

 protected:
  void Awake() override { UpdateSafeArea(); }
};
