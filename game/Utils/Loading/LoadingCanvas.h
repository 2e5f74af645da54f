// LoadingCanvas: the covering screen shown while scenes change, with two wheels that turn
// clockwise at slightly different speeds.
#pragma once

#include "engine/core/World.h"

class LoadingCanvas : public eng::ComponentT<LoadingCanvas> {
 public:
  eng::Ref<eng::Transform> _wheel1;
  eng::Ref<eng::Transform> _wheel2;

  void StartAnimation();
  void StopAnimation();

  void VisitRefs(eng::RefVisitor& v) override {
    v(_wheel1);
    v(_wheel2);
  }
};
