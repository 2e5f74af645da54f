/*
 * Binds scene names to the functions that build them, so the world can build a scene by name. The
 * fixed scenes need nothing loaded; the road scenes come from the catalogue, so GameContent must
 * be current before RegisterGameScenes runs or they are left out.
 */
#include "Scenes/GameScenes.h"

#include "Content/GameContent.h"
#include "Scenes/CarSelectScene.h"
#include "Scenes/CarShowcaseScene.h"
#include "Scenes/DrawRoadScene.h"
#include "Scenes/GarageScene.h"
#include "Scenes/RoadScene.h"
#include "Scenes/RoadSelectScene.h"
#include "Scenes/SceneNames.h"
#include "Scenes/Services.h"
#include "Scripts/Scenes/FirstScene.h"

namespace Builders {
namespace {

void BuildStartScene(eng::World& world) {
  PlaceServices(world);
  world.CreateObject("FirstScene")->AddComponent<Scenes::FirstScene>();
}

}  // namespace

void RegisterGameScenes(eng::World& world) {
  world.RegisterScene(SceneNames::kStart, BuildStartScene);
  world.RegisterScene(SceneNames::kSelectCar, BuildCarSelectScene);
  world.RegisterScene(SceneNames::kGarage, BuildGarageScene);
  world.RegisterScene(SceneNames::kSelectRoad, BuildRoadSelectScene);
  world.RegisterScene("CarShowcaseScene", BuildCarShowcaseScene);
  RegisterDrawnRoadScenes(world);
  if (const GameContent* content = GameContent::Current()) {
    for (const auto& road : content->catalogue.levels) {
      // A copy, captured by value: the stored builder runs long after this loop's variables are
      // gone.
      const std::string scene = road->levelScene;
      world.RegisterScene(scene, [=](eng::World& w) { BuildRoadScene(w, scene); });
    }
  }
}

}  // namespace Builders
