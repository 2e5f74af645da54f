// A headless world with the game's content, a car store, an empty car holder and a road
// controller that has run its first frame, plus helpers that put parts on the car with a
// chosen screw state, so that a test can lay out a car and assemble it.
#pragma once

#include "../CarModel/CarModelWorld.h"
#include "Scripts/Car/Road/RoadCarItem.h"
#include "Scripts/Road/RoadSceneManager.h"

struct RoadWorld : CarModelWorld {
  Car::CarObject* car = nullptr;
  Scenes::RoadSceneManager* road = nullptr;

  void SetUp() override {
    CarModelWorld::SetUp();
    FreshCar();
  }
  // Another holder and controller, 50 units right of the last, so that the cars of a table of
  // cases stay apart.
  void FreshCar() {
    const float x = car ? car->transform().position().x + 50 : 0;
    car = Builders::PlaceCarRig(g.world, "Car");
    car->transform().SetPosition({x, 0, 0});
    road = g.world.CreateObject("Road")->AddComponent<Scenes::RoadSceneManager>();
    g.Frames(1);  // its start-up, with no car to load yet
    road->carObject = car;
  }

  Car::Dummy& figure() { return *car->dummy; }
  // The figure's screw `index`, fastened or loosened.
  eng::Vec2 FigureScrew(int index, bool active) {
    Car::Items::Screw& screw = *figure().carItem->screwsList.at(size_t(index));
    screw.SetActive(active);
    return screw.Position();
  }
  // A part in its kind's container whose screw `screw` lies at `at` (world).
  Car::Items::CarItem* PartWithScrewAt(const std::string& id, int screw, eng::Vec2 at,
                                       std::initializer_list<bool> states) {
    auto record = CarsManager::GetCarItem(id);
    eng::Transform* parent = record->type == CarItemType::Wheel    ? car->wheelParent.get()
                             : record->type == CarItemType::Engine ? car->engineParent.get()
                             : record->type == CarItemType::Body   ? car->bodyParent.get()
                                                                   : car->accessoryParent.get();
    eng::Object* o = g.world.Instantiate(*record->template_, parent);
    auto* item = o->GetComponent<Car::Items::CarItem>();
    item->SetScrewData(States(states));
    const eng::Vec2 offset =
        item->screwsList.at(size_t(screw))->Position() - o->transform().position().xy();
    o->transform().SetPosition({at.x - offset.x, at.y - offset.y, 0});
    return item;
  }
  static bool OnCar(const Car::Items::CarItem& item) {
    auto* r = dynamic_cast<Car::Road::RoadCarItem*>(item.roadCarItem.get());
    return r && r->isOnCar;
  }
};
