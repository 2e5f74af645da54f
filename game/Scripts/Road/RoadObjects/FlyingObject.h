// FlyingObject: drifts sideways across the scene at Speed units per second, for ever, in the
// direction its stored directionX gives (+1 right, -1 left); SetFlyDirection, used while a
// road is built, sets both the direction and which way the object faces.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Road::RoadObjects {

enum class FlyDirection { ToRight = 0, ToLeft = 1 };

class FlyingObject : public eng::ComponentT<FlyingObject> {
 public:
  float Speed = 1;
  FlyDirection flyDirection = FlyDirection::ToRight;
  int directionX = 1;
  std::vector<eng::SpritePtr> arrowTextures;  // shown only while a road is built

  void SetFlyDirection(FlyDirection d);

 protected:
  void Update() override;
};

}  // namespace Road::RoadObjects
