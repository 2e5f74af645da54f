// EasyDriving: helps a small child's car stay on its wheels. While no tilt button is held, every
// physics step turns the car's main body gently back towards the ground's slope once its lean
// (judged a moment ahead, from its spin) passes leanThreshold degrees: a torque growing up to
// `strength` times the tilt buttons' own at fullHelpLean, never a push along the road. A held
// tilt button gives the child full control; switched off (the grown-ups' corner, kept in the
// preferences under "EasyDriving", on unless set to 0) the car drives without it.
//
// Either way it watches the lean while the run lasts: the car leaning past noReturnLean degrees
// (the point of no return) counts as a near flip, once until it is back within leanThreshold,
// and raises onNearFlip with the tilt that would help (1 tilt left, -1 tilt right) and the count.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ground/SplineGround.h"

namespace Scenes {
class RoadSceneManager;
}

namespace Road {

struct UprightHelp {
  float leanThreshold = 25;  // degrees from the slope the car leans freely
  float fullHelpLean = 70;   // degrees at which the help is at its strongest
  float strength = 0.6f;     // the strongest help, as a share of the tilt buttons' torque
};

// The assist's torque for a body leaning `lean` degrees from the ground (positive nose up):
// against the lean, 0 within the threshold or while a tilt button is held. tiltTorque is the
// tilt buttons' torque.
float UprightTorque(float lean, bool tiltHeld, float tiltTorque, const UprightHelp& help);

class EasyDriving : public eng::ComponentT<EasyDriving> {
 public:
  static constexpr const char* kPreferenceKey = "EasyDriving";
  static bool IsOn();
  static void SetOn(bool on);

  eng::Ref<Scenes::RoadSceneManager> roadSceneManager;
  std::vector<eng::Ref<eng::SplineGround>> ground;
  bool on = true;
  UprightHelp help;
  // Units either side of the car the ground's slope is taken over: wide enough that a crater's
  // wall the car has its back to does not count as the road's slope.
  float slopeSpan = 3;
  float leanLookAhead = 0.25f;  // seconds of spin counted into the lean the help answers
  float noReturnLean = 60;      // degrees from the slope past which the car falls over by itself
  eng::Event<int, int> onNearFlip;  // the tilt that helps (1 left, -1 right), near flips so far

  int nearFlips() const { return nearFlips_; }

  void VisitRefs(eng::RefVisitor& visit) override;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  void WatchLean(float lean);

  int nearFlips_ = 0;
  bool pastNoReturn_ = false;
};

}  // namespace Road
