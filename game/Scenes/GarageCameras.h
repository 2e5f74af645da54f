// BuildGarageCameras: places the garage's main camera, driven by GarageCamera (one-finger pan,
// stepped zoom), with the values of content/garage/cameras.json. Its zoom buttons are the
// garage scene's (GarageScene).
#pragma once

#include "Scripts/Garage/Camera/GarageCamera.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Builders {

struct GarageCameras {
  eng::Camera* camera = nullptr;  // the main camera
  Garage::GarageCamera* garageCamera = nullptr;
};

GarageCameras BuildGarageCameras(eng::World& world);

}  // namespace Builders
