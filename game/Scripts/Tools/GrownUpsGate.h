// GrownUpsGate: a control that a child's tap does not work, for what only a grown-up should
// do (open the language list, start a car again). A press held for `holdSeconds` (unscaled
// time) raises onOpen, while the ring dots around the control light up one by one as the hold
// fills; a shorter press only wiggles the control with `audioNo` and raises onTap. Sliding off
// the control, or hiding it, lets go of the hold with neither.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Tools {

class GrownUpsGate : public eng::ComponentT<GrownUpsGate>,
                     public eng::IPointerDownHandler,
                     public eng::IPointerUpHandler,
                     public eng::IPointerExitHandler {
 public:
  float holdSeconds = 2;
  float wiggleDegrees = 14;
  eng::Event<> onOpen;
  eng::Event<> onTap;
  // Shown in order as the hold fills (a ring around the control); all hidden at rest.
  std::vector<eng::Ref<eng::Object>> ringDots;
  eng::Ref<eng::Transform> wiggled;  // what the wiggle turns; the control's own by default
  eng::AudioClipPtr audioNo;         // heard with the wiggle

  // How far the current hold has got, 0..1; 0 when nothing holds the control.
  float progress() const;
  bool holding() const { return holding_; }

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
  void OnPointerExit(eng::PointerEventData& e) override;

  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowRing(float fraction);
  void Wiggle();

  bool holding_ = false;
  float held_ = 0;
};

}  // namespace Tools
