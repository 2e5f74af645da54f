/*
 * Compares x positions every frame and clears canUpdate before raising the event, so it fires
 * once; a missing car transform also ends the watch.
 */
#include "Scripts/Road/RoadFinish.h"

#include "engine/core/Log.h"

namespace Road {

void RoadFinish::Update() {
  if (!canUpdate) return;
  if (!carTransform) {
    eng::Log::Error("Car transform not assign to Finish");
    canUpdate = false;
    return;
  }
  if (carTransform->position().x > transform().position().x) {
    canUpdate = false;
    eng::Log::Info("WE ARE FINISH");
    OnRoadFinishEvent.Raise();
  }
}

}  // namespace Road
