// ScrewAnimated: the effect played where a screw is fastened. On its first frame it starts
// `scaleFactor` times too large and shrinks to normal size over `animateDuration` seconds
// while turning clockwise `numOfCircles` full turns, then destroys its own object.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace Car::Items {

class ScrewAnimated : public eng::ComponentT<ScrewAnimated> {
 public:
  float scaleFactor = 4;
  float animateDuration = 0.7f;
  int32_t numOfCircles = 2;

 protected:
  void Start() override;
};

}  // namespace Car::Items
