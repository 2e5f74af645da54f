#include "Scripts/Road/RoadEndWall.h"

#include "Scripts/Car/Items/CarItem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace Road {

void RoadEndWall::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (reached || !collision.otherCollider ||
      !collision.otherCollider->object().GetComponent<Car::Items::CarItem>())
    return;
  reached = true;
  eng::Log::Info("Car at the road's left end");
}

}  // namespace Road
