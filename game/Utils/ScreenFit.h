// ScreenFit: runs `refit` whenever the screen's size has changed since the object was made
// (a desktop window resized or made fullscreen), so what a scene builder sized for the screen
// (a backdrop, a camera's view) follows it. `refit` should touch only its own object, whose
// life it shares.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Utils {

class ScreenFit : public eng::ComponentT<ScreenFit> {
 public:
  std::function<void()> refit;

 protected:
  void Awake() override;
  void Update() override;

 private:
  int width_ = 0, height_ = 0;
};

}  // namespace Utils
