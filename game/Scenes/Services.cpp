#include "Scenes/Services.h"

#include "Content/GameContent.h"
#include "Scripts/Car/CarsManager.h"
#include "Utils/Loading/LoadingCanvas.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManagerBuilder.h"

namespace Builders {
namespace {

LoadingCanvas* PlaceLoadingCanvas(eng::World& world, eng::Transform& under) {
  auto* canvasObj = world.CreateObject("LoadingCanvas", &under);
  // Hidden as authored, so a scene's own copy never flashes before it removes itself.
  canvasObj->SetActive(false);
  auto* canvas = canvasObj->AddComponent<LoadingCanvas>();
  canvas->_wheel1 = &world.CreateObject("Wheel1", &canvasObj->transform())->transform();
  canvas->_wheel2 = &world.CreateObject("Wheel2", &canvasObj->transform())->transform();
  return canvas;
}

void PlaceLevelManager(eng::World& world) {
  auto* obj = world.CreateObject("LevelManager");
  obj->SetActive(false);  // wired first, created on activation
  auto* canvas = PlaceLoadingCanvas(world, obj->transform());
  obj->AddComponent<LevelManager>()->_loaderCanvas = canvas;
  obj->SetActive(true);
}

}  // namespace

void PlaceServices(eng::World& world) {
  PlaceLevelManager(world);
}

}  // namespace Builders
