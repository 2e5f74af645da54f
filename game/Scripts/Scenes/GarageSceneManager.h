// GarageSceneManager: the garage's controller. For now it offers only the drawing-order
// counter every shown car takes its part orders from (the garage, the road and the car cards
// all restart it before loading a car).
#pragma once

#include <cstdint>

#include "Scripts/Scenes/SceneManager.h"
#include "engine/core/Object.h"

namespace Scenes {

class GarageSceneManager : public eng::ComponentT<GarageSceneManager, Scenes::SceneManager> {
 public:
  // The last value handed out; its low 16 bits become a drawing order.
  static inline int32_t globalSortOrderItems = INT32_MIN;

  static void ResetGlobalSortOrder();
  // Gives the part on `obj` the next order and its screws the one after; an object without a
  // part is left alone and uses no values.
  static void CorrectSortOrder(eng::Object& obj);

 protected:
  void Start() override;
};

}  // namespace Scenes
