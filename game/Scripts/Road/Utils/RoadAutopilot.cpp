#include "Scripts/Road/Utils/RoadAutopilot.h"

#include <cmath>

#include "Scripts/Road/RoadSceneManager.h"
#include "engine/core/World.h"

namespace Road::Utils {

namespace {

constexpr float kSlopeSpan = 1.2f;  // world units either side of the car the slope spans
// The lean judged is the one the car will have this long from now: a short car already spinning
// the right way in the air needs no further tap, and another one overturns it.
constexpr float kLeanLookAhead = 0.25f;

float Wrapped(float degrees) {
  degrees = std::fmod(degrees + 180, 360);
  if (degrees < 0) degrees += 360;
  return degrees - 180;
}

}  // namespace

void RoadAutopilot::VisitRefs(eng::RefVisitor& visit) {
  visit(roadSceneManager);
  for (auto& g : ground) visit(g);
}

float RoadAutopilot::SlopeAt(float x) const {
  auto heightAt = [&](float wx) -> std::optional<float> {
    for (const auto& ref : ground) {
      const eng::SplineGround* g = ref.get();
      if (!g) continue;
      const eng::Vec3 local = g->transform().InverseTransformPoint({wx, 0, 0});
      if (auto h = g->SurfaceHeightAt(local.x))
        return g->transform().TransformPoint({local.x, *h, 0}).y;
    }
    return std::nullopt;
  };
  const auto a = heightAt(x - kSlopeSpan), b = heightAt(x + kSlopeSpan);
  if (!a || !b) return 0;
  return std::atan2(*b - *a, 2 * kSlopeSpan) * 180 / 3.14159265f;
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
  const float lean = Wrapped(body.eulerZ() + spin - SlopeAt(body.position().x));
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
