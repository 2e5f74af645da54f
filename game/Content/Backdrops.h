// Backdrops: the full-screen world pictures behind the garage and the roads
// (art/backgrounds). They are drawn at half the resolution of world art, 50 pixels a unit, so
// that one picture of modest texture size is wide and tall enough for every screen shape from
// 4:3 to 21:9 at every zoom step: 48 x 20 units, which holds a view of half-height 10 at 21:9.
// Road backdrops repeat seamlessly sideways, for parallax layers that scroll along a road.
#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace Content {

struct Backdrops {
  static constexpr float kPixelsPerUnit = 50;
  static constexpr const char* kGarage = "art/backgrounds/garage_bg.svg";
  static constexpr float kGarageFloorY = -2.6f;  // the floor line, from the picture's centre

  // "RoadMeadow" -> "art/backgrounds/road_meadow_bg.svg": a road scene's backdrop.
  static std::string ForRoad(const std::string& levelScene);
  // The picture at its world size, from the loaded content; none without content or file.
  static eng::SpritePtr Load(const std::string& relativePath);
};

}  // namespace Content
