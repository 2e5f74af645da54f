// CarRig: places an empty car in a scene: a root with CarObject, its four part containers
// and a copy of the content's driver figure at the root's origin. Default cars are authored
// with the figure there. Load a car into it with CarObject::LoadCar.
#pragma once

#include "Scripts/Car/CarObject.h"
#include "engine/core/World.h"

namespace Builders {

Car::CarObject* PlaceCarRig(eng::World& world, const std::string& name,
                            eng::Transform* parent = nullptr);

}  // namespace Builders
