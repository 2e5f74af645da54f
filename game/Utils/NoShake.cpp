/*
 * Chains five eased turns of 0.07 s; at 10 degrees they reach 10, -8, 5, -2.5 and 0.
 */
#include "Utils/NoShake.h"

#include "engine/tween/Tween.h"

namespace Utils {

void ShakeNo(eng::Transform& t, float degrees) {
  eng::KillTweensOf(&t);
  t.SetLocalEulerZ(0);
  auto swing = eng::Sequence::Create();
  for (float s : {1.f, -0.8f, 0.5f, -0.25f, 0.f})
    swing.Append(eng::DOLocalRotate(t, {0, 0, s * degrees}, 0.07f).SetEase(eng::Ease::InOutSine));
  // Lets KillTweensOf find the sequence on the next call.
  swing.SetTarget(&t);
}

}  // namespace Utils
