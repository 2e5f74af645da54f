/*
 * Polls the screen size on every update and stores the new one before calling back, so one change
 * gives one call.
 */
#include "Utils/ScreenFit.h"

#include "engine/render/Screen.h"

namespace Utils {

void ScreenFit::Awake() {
  width_ = eng::Screen::Current().width;
  height_ = eng::Screen::Current().height;
}

void ScreenFit::Update() {
  const eng::Screen& s = eng::Screen::Current();
  if (s.width == width_ && s.height == height_) return;
  width_ = s.width;
  height_ = s.height;
  if (refit) refit();
}

}  // namespace Utils
