// BreathAnimation: makes its object pulse for as long as it lives, from its creation scale
// up to AnimMaxScale times it (in-sine, AnimUpTime seconds) and back to AnimMinScale times it
// (out-sine, AnimDownTime seconds), 999 times over. Its tweens die with the object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Utils::Buttons {

class BreathAnimation : public eng::ComponentT<BreathAnimation> {
 public:
  static constexpr int kBreaths = 999;

  float AnimMaxScale = 1.2f;
  float AnimMinScale = 1;
  float AnimUpTime = 1;
  float AnimDownTime = 1;
  eng::Vec3 StartScale;
  eng::Sequence animationBreath;  // an inert handle stands for none

  void Animate();

 protected:
  void Awake() override;
  void Start() override { Animate(); }
  void OnDestroy() override;
};

}  // namespace Utils::Buttons
