/*
 * Raises the event once per zone: isDead is set before the listeners run, so a contact they cause
 * cannot raise it again.
 */
#include "Scripts/Road/RoadDeadZone.h"

#include "Scripts/Car/RaceCar.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace Road {

void RoadDeadZone::OnTriggerEnter2D(eng::Collider2D& other) {
  if (isDead || !other.object().GetComponent<Car::RaceCar>()) return;
  isDead = true;
  OnRoadDeadZonedHit.Raise();
}

}  // namespace Road
