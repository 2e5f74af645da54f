// TiltHint: answers a child whose car keeps nearly going over, without words. From the
// nearFlipsBeforeHint-th near flip of a run (EasyDriving::onNearFlip) the tilt button that
// would have helped breathes and a hand above it presses it again and again, until that
// button is pressed or the run ends; the next near flip shows it again.
#pragma once

#include "Scripts/Road/EasyDriving.h"
#include "Scripts/Road/UI/RoadHoldButton.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Road::UI {

class TiltHint : public eng::ComponentT<TiltHint> {
 public:
  eng::Ref<Road::EasyDriving> easyDriving;
  eng::Ref<RoadHoldButton> leftButton, rightButton;
  // The hand, pivoted at its fingertip, in the buttons' parent; hidden at rest.
  eng::Ref<eng::RectTransform> hand;
  int nearFlipsBeforeHint = 2;
  float breathScale = 1.15f;    // the button's largest size while it breathes
  float pressSeconds = 0.9f;    // one breath and one press of the hand
  float pressLift = 60;         // canvas units the hand rises between presses
  eng::Vec2 fingertip{30, 30};  // where on the button the fingertip lands, from its centre

  // The tilt the hint shows now: 1 left, -1 right, 0 none.
  int shown() const { return shown_; }
  void Show(int tilt);
  void Hide();

  void VisitRefs(eng::RefVisitor& visit) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  RoadHoldButton* Button(int tilt) const;
  void OnNearFlip(int tilt, int count);

  int shown_ = 0;
  float time_ = 0;
};

}  // namespace Road::UI
