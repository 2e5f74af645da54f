/*
 * Builds the pulse as one looping sequence of two scalings. Awake must record StartScale before
 * Start calls Animate, as both targets are multiples of it: with the defaults, a scale of 2 grows
 * to 2.4 and returns to 2.
 */
#include "Utils/Buttons/BreathAnimation.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Utils::Buttons {

void BreathAnimation::Awake() {
  StartScale = transform().localScale();
}

void BreathAnimation::Animate() {
  eng::Transform& t = transform();
  animationBreath =
      eng::Sequence::Create()
          .Append(eng::DOScale(t, StartScale * AnimMaxScale, AnimUpTime).SetEase(eng::Ease::InSine))
          .Append(
              eng::DOScale(t, StartScale * AnimMinScale, AnimDownTime).SetEase(eng::Ease::OutSine))
          .SetLoops(kBreaths, eng::LoopType::Restart);
}

void BreathAnimation::OnDestroy() {
  eng::KillTweensOf(&object());
  animationBreath.Kill();
  animationBreath = {};
}

}  // namespace Utils::Buttons
