/*
 * Assembles the car's object tree under an inactive root, so that CarObject has its four
 * containers and its figure before activation. The containers start empty; the figure is
 * instantiated from the current content's template.
 */
#include "Scenes/CarRig.h"

#include "Content/GameContent.h"
#include "engine/core/Log.h"

namespace Builders {

Car::CarObject* PlaceCarRig(eng::World& world, const std::string& name, eng::Transform* parent) {
  auto* root = world.CreateObject(name, parent);
  root->SetActive(false);  // wired first, created on activation
  auto* car = root->AddComponent<Car::CarObject>();
  car->bodyParent = &world.CreateObject("Bodies", &root->transform())->transform();
  car->engineParent = &world.CreateObject("Engines", &root->transform())->transform();
  car->accessoryParent = &world.CreateObject("Accessories", &root->transform())->transform();
  car->wheelParent = &world.CreateObject("Wheels", &root->transform())->transform();
  const GameContent* content = GameContent::Current();
  if (content && content->dummyTemplate) {
    eng::Object* figure = world.Instantiate(*content->dummyTemplate, &root->transform());
    figure->SetName("Dummy");
    car->dummy = figure->GetComponent<Car::Dummy>();
  } else {
    // A missing figure is logged but not fatal: the rig is still activated and returned, with
    // car->dummy not assigned here.
    eng::Log::Error("CarRig " + name + ": no driver figure in the content");
  }
  root->SetActive(true);
  return car;
}

}  // namespace Builders
