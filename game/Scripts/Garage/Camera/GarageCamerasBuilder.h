// BuildGarageCameras: places the garage's main camera, driven by GarageCamera (one-finger pan,
// stepped zoom), with the values of content/garage/cameras.json. Its zoom buttons are the
// garage scene's (GarageScene).
//
// AddPanPinchCamera gives a camera free panning with inertia and two-finger zoom
// (CameraActions::PanPinchCameraMovement, with a TapOnObject beside it), for scenes that want
// it instead of GarageCamera; the garage does not use it (its multi-touch is off).
#pragma once

#include "Scripts/Garage/Camera/GarageCamera.h"
#include "Scripts/Garage/Camera/PanPinchCameraMovement.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace Builders {

struct GarageCameras {
  eng::Camera* camera = nullptr;  // the main camera
  Garage::GarageCamera* garageCamera = nullptr;
};

GarageCameras BuildGarageCameras(eng::World& world);
CameraActions::PanPinchCameraMovement* AddPanPinchCamera(eng::Camera& camera);

}  // namespace Builders
