#include "Utils/Loading/LoadingCanvas.h"

#include "engine/tween/Tween.h"

namespace {
void Spin(eng::Transform* wheel, float secondsPerTurn) {
  if (!wheel) return;
  eng::DORotate(*wheel, {0, 0, -360}, secondsPerTurn, eng::RotateMode::FastBeyond360)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart);
}
}  // namespace

void LoadingCanvas::StartAnimation() {
  object().SetActive(true);
  Spin(_wheel1.get(), 2.f);
  Spin(_wheel2.get(), 1.8f);
}

void LoadingCanvas::StopAnimation() {
  // Killed where they stand: the wheels keep their angle for the next showing.
  eng::KillTweensOf(_wheel1.get(), false);
  eng::KillTweensOf(_wheel2.get(), false);
  object().SetActive(false);
}
