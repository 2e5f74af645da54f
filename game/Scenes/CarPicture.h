// CarPicture: a car on a card, as the car selection shows its slots: the card's frame, a mask
// that clips the car to the frame's inside, and an empty car rig to load a car into
// (CarObject::LoadCar or ShowCar; then CarSelect::ClipToMask). Laid out in layout units, one
// card art pixel each, kCarPictureSize around the picture's origin.
#pragma once

#include <string>

#include "Scripts/Car/CarObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Builders {

constexpr eng::Vec2 kCarPictureSize{700, 500};

struct CarPicture {
  eng::Object* root = nullptr;
  Car::CarObject* car = nullptr;
};

CarPicture PlaceCarPicture(eng::World& world, const std::string& name, eng::Transform& under);

// Card art sized in layout units (one art pixel each).
eng::SpritePtr CardArt(const std::string& path);
eng::SpriteRenderer* PlaceSprite(eng::World& world, const std::string& name, eng::Transform& under,
                                 eng::SpritePtr art, const char* layer, int16_t order);

}  // namespace Builders
