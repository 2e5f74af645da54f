/*
 * Each physics step measures the main body's lean from the ground's slope and uses it twice: the
 * present lean goes to WatchLean to count near flips, and the lean predicted from the spin goes to
 * UprightTorque for the correcting torque. Nothing happens without a road, car and body, or once
 * the car's game is over.
 */
#include "Scripts/Road/EasyDriving.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/Road/Ground/GroundSlope.h"
#include "Scripts/Road/RoadSceneManager.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"

namespace Road {

float UprightTorque(float lean, bool tiltHeld, float tiltTorque, const UprightHelp& help) {
  const float excess = std::abs(lean) - help.leanThreshold;
  if (tiltHeld || excess <= 0) return 0;
  // With the default help, a lean of 47.5 is 22.5 past the threshold, half of the 45 degree span,
  // so the torque is 0.3 of the tilt torque. The floor of 1 prevents division by zero when both
  // angles are equal.
  const float span = std::max(help.fullHelpLean - help.leanThreshold, 1.0f);
  const float share = help.strength * std::min(excess / span, 1.0f);
  return (lean > 0 ? -1 : 1) * share * std::abs(tiltTorque);
}

bool EasyDriving::IsOn() {
  return eng::Preferences::GetInt(kPreferenceKey, 1) != 0;
}

// Only the stored preference changes here; a component's own on field keeps its value.
void EasyDriving::SetOn(bool value) {
  eng::Preferences::SetInt(kPreferenceKey, value ? 1 : 0);
  eng::Preferences::Save();
}

void EasyDriving::VisitRefs(eng::RefVisitor& visit) {
  visit(roadSceneManager);
  for (auto& g : ground) visit(g);
}

void EasyDriving::Start() {
  eng::Log::Info(on ? "Easy driving on" : "Easy driving off");
}

void EasyDriving::FixedUpdate() {
  Scenes::RoadSceneManager* road = roadSceneManager.get();
  Car::RaceCar* car = road ? road->RaceCar() : nullptr;
  eng::Rigidbody2D* body = car ? car->mainRigidBody.get() : nullptr;
  if (!body || car->isGameOver) return;
  const float slope = Ground::GroundSlopeAt(ground, body->position().x, slopeSpan);
  if (!road->IsGameOver) WatchLean(Ground::LeanFromGround(body->rotation(), slope));
  if (!on) return;
  const float ahead =
      Ground::LeanFromGround(body->rotation() + body->angularVelocity() * leanLookAhead, slope);
  const float torque = UprightTorque(ahead, car->rotateValue != 0, car->rotateAmplyfier, help);
  if (torque != 0) body->AddTorque(torque, eng::ForceMode2D::Force);
}

void EasyDriving::WatchLean(float lean) {
  // Between leanThreshold and noReturnLean the flag keeps its state, so a car rocking around 60
  // degrees counts once.
  if (std::abs(lean) > noReturnLean && !pastNoReturn_) {
    pastNoReturn_ = true;
    ++nearFlips_;
    eng::Log::Info("Near flip " + std::to_string(nearFlips_));
    onNearFlip.Raise(lean > 0 ? -1 : 1, nearFlips_);
  } else if (std::abs(lean) < help.leanThreshold) {
    pastNoReturn_ = false;  // back on its wheels: the next lean that far is another one
  }
}

}  // namespace Road
