/*
 * In each physics step, scales down the leftward speed of the car's main body and wheels near the
 * wall; separately, logs the first touch by a car part.
 */
#include "Scripts/Road/RoadEndWall.h"

#include <algorithm>

#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Car/RaceCar.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Road {

void RoadEndWall::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (reached || !collision.otherCollider ||
      !collision.otherCollider->object().GetComponent<Car::Items::CarItem>())
    return;
  reached = true;
  eng::Log::Info("Car at the road's left end");
}

}  // namespace Road

namespace Road {
namespace {

// The leftward speed allowed at `distance` from the wall: the walking pace at the wall,
// rising evenly to no limit at the reach.
float AllowedSpeed(float distance, float reach, float pace) {
  if (distance >= reach) return -1;
  // With reach 5 and pace 2.5 the limit is 2.5 at the wall, 7.5 at distance 2.5 and almost 12.5
  // just inside the reach. A negative distance counts as 0.
  return pace + std::max(0.f, distance) / reach * 4 * pace;
}

}  // namespace

void RoadEndWall::FixedUpdate() {
  Car::RaceCar* car = Car::RaceCar::Instance;
  eng::Rigidbody2D* main = car ? car->mainRigidBody.get() : nullptr;
  if (!main) return;
  const float allowed =
      AllowedSpeed(main->position().x - rearReach - wallRight, slowingReach, walkingPace);
  if (allowed < 0 || -main->velocity().x <= allowed) return;
  // Allowed 7.5 at a speed of 10 gives 0.75. The wheels get the same factor, or they would go on
  // pulling the slowed body through their joints.
  const float keep = allowed / -main->velocity().x;
  auto slow = [keep](eng::Rigidbody2D& body) {
    const eng::Vec2 v = body.velocity();
    if (v.x < 0) body.SetVelocity({v.x * keep, v.y});
  };
  slow(*main);
  for (auto& joint : car->WheelJoints)
    if (eng::Rigidbody2D* wheel = joint ? joint->connectedBody.get() : nullptr) slow(*wheel);
}

}  // namespace Road
