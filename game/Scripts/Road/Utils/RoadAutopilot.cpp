#include "Scripts/Road/Utils/RoadAutopilot.h"

#include "Scripts/Road/Ground/GroundSlope.h"
#include "Scripts/Road/RoadSceneManager.h"
#include "engine/core/World.h"

namespace Road::Utils {

namespace {

// The lean judged is the one the car will have this long from now: a short car already spinning
// the right way in the air needs no further tap, and another one overturns it.
constexpr float kLeanLookAhead = 0.25f;

}  // namespace

void RoadAutopilot::VisitRefs(eng::RefVisitor& visit) {
  visit(roadSceneManager);
  for (auto& g : ground) visit(g);
}

// Read as flat, the climb away from a jump's landing had the car tilted nose down into the
// hill, where it stalled.
float RoadAutopilot::SlopeAt(float x) const {
  return Ground::GroundSlopeAt(ground, x, 1.2f, Ground::AtAGapsEdge::SideWithGround);
}

void RoadAutopilot::Update() {
  Scenes::RoadSceneManager* road = roadSceneManager.get();
  if (!road || road->IsGameOver) return;
  Car::RaceCar* car = road->RaceCar();
  if (!car || !car->mainRigidBody) return;
  if (!gasHeld_) {
    road->GazButtonOn();
    gasHeld_ = true;
  }
  if (tilt_ != 0) {
    tapLeft_ -= world().deltaTime();
    if (tapLeft_ > 0) return;
    tilt_ > 0 ? road->LeftButtonOff() : road->RightButtonOff();
    tilt_ = 0;
  }
  const eng::Transform& body = car->mainRigidBody->transform();
  const float spin = car->mainRigidBody->angularVelocity() * kLeanLookAhead;
  const float lean = Ground::LeanFromGround(body.eulerZ() + spin, SlopeAt(body.position().x));
  if (lean > leanLimit) {
    road->RightButtonOn();  // nose too high: tilt clockwise
    tilt_ = -1;
  } else if (lean < -leanLimit) {
    road->LeftButtonOn();
    tilt_ = 1;
  } else {
    return;
  }
  tapLeft_ = tapSeconds;
}

}  // namespace Road::Utils
