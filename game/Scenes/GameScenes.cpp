#include "Scenes/GameScenes.h"

#include "Scenes/SceneNames.h"
#include "Scenes/Services.h"
#include "Scripts/Scenes/FirstScene.h"

namespace Builders {
namespace {

void BuildStartScene(eng::World& world) {
  PlaceServices(world);
  world.CreateObject("FirstScene")->AddComponent<Scenes::FirstScene>();
}

// Stands in for a screen whose own builder has not landed yet.
void BuildPlaceholderScene(eng::World& world, const char* name) {
  PlaceServices(world);
  world.CreateObject(name);
}

}  // namespace

void RegisterGameScenes(eng::World& world) {
  world.RegisterScene(SceneNames::kStart, BuildStartScene);
  for (const char* name : {SceneNames::kSelectCar, SceneNames::kGarage, SceneNames::kSelectRoad})
    world.RegisterScene(name, [name](eng::World& w) { BuildPlaceholderScene(w, name); });
}

}  // namespace Builders
