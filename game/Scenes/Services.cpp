#include "Scenes/Services.h"

#include "Content/GameContent.h"
#include "Scenes/MenuScreen.h"
#include "Scenes/UiBuilder.h"
#include "Scripts/Car/CarsManager.h"
#include "Scripts/NotificationSender.h"
#include "Utils/Loading/LoadingCanvas.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManagerBuilder.h"
#include "engine/services/NotificationsDesktop.h"

namespace Builders {
namespace {

// Covers everything, UI included, while scenes change.
constexpr int kLoadingCanvasOrder = 1000;

LoadingCanvas* PlaceLoadingCanvas(eng::World& world, eng::Transform& under) {
  auto* canvasObj = MakeCanvas(world, "LoadingCanvas", kLoadingCanvasOrder, &under);
  // Hidden as authored, so a scene's own copy never flashes before it removes itself.
  canvasObj->SetActive(false);
  auto& root = canvasObj->transform();
  PlaceBackdrop(world, root, Art("art/ui/loading_bg.svg"));
  auto wheel = [&](const char* name, eng::Vec2 at, float size) {
    return &MakeImage(world, name, root, Placement::Centred(at, {size, size}),
                      Art("art/ui/loading_wheel.svg"), eng::Color::White())
                ->transform();
  };
  auto* canvas = canvasObj->AddComponent<LoadingCanvas>();
  canvas->_wheel1 = wheel("Wheel1", {-190, -40}, 320);
  canvas->_wheel2 = wheel("Wheel2", {190, -40}, 320);
  return canvas;
}

void PlaceLevelManager(eng::World& world) {
  auto* obj = world.CreateObject("LevelManager");
  obj->SetActive(false);  // wired first, created on activation
  auto* canvas = PlaceLoadingCanvas(world, obj->transform());
  obj->AddComponent<LevelManager>()->_loaderCanvas = canvas;
  obj->SetActive(true);
}

// The sender and its scheduler share one object, so a later scene's copy removes both.
void PlaceNotificationSender(eng::World& world) {
  auto* obj = world.CreateObject("NotificationSender");
  obj->SetActive(false);  // wired first, created on activation
  auto* scheduler = obj->AddComponent<eng::DesktopNotificationScheduler>();
  scheduler->appName = "Bolt Buggies";
  obj->AddComponent<NotificationSender>()->manager = scheduler;
  obj->SetActive(true);
}

}  // namespace

CarsManager* PlaceCarsManager(eng::World& world, const Catalogue& catalogue) {
  auto* obj = world.CreateObject("CarsManager");
  obj->SetActive(false);  // wired first, created on activation
  auto* store = obj->AddComponent<CarsManager>();
  store->_defaultCars = catalogue.defaultCars;
  store->_carBodiesAll = catalogue.bodies;
  store->_carWheels = catalogue.wheels;
  store->_carEngines = catalogue.engines;
  store->_carAccessories = catalogue.accessories;
  store->_dummyHeads = catalogue.heads;
  obj->SetActive(true);
  return store;
}

void PlaceServices(eng::World& world) {
  PlaceLevelManager(world);
  PlaceNotificationSender(world);
  if (const GameContent* content = GameContent::Current()) {
    BuildSoundManager(world, content->Clip("click"));
    PlaceCarsManager(world, content->catalogue);
  }
}

}  // namespace Builders
