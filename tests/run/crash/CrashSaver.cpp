// crash_saver DATA_DIR: saves two cars by turns into slot "car_crash" through the game's own
// store (CarsManager::SaveCar) until it is killed. The crash test kills it at random moments.
#include <iostream>

#include "Scripts/Car/CarsManager.h"
#include "Scripts/LoaderStorage/CarDataFormat.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AppData.h"

namespace {

// A car of `parts` parts, each with three screws: large ones take long enough to write that
// kills land mid-write.
std::shared_ptr<CarData> Car(int parts, bool fastened) {
  auto car = std::make_shared<CarData>("car_crash", fastened ? "head_a" : "head_b");
  for (int i = 0; i < parts; ++i) {
    CarItemData::Screws screws(std::in_place);
    for (int s = 0; s < 3; ++s) screws->push_back(std::make_shared<ScrewData>(fastened));
    const float f = static_cast<float>(i) * 0.5f;
    car->CarItems_body->push_back(std::make_shared<CarItemData>(
        "body_" + std::to_string(i), Vec3{f, -f, 0}, Vec3{f, f, 0}, screws));
  }
  return car;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: crash_saver DATA_DIR\n";
    return 2;
  }
  eng::AppData::SetFolder(argv[1]);
  eng::Log::SetEnabled(false);
  eng::World world;
  auto* store = world.CreateObject("store")->AddComponent<CarsManager>();
  world.Step(1.f / 60);  // the store's first frame builds its formatter
  const std::shared_ptr<CarData> cars[] = {Car(int(kMaxParts), true), Car(3, false)};
  for (long i = 0;; ++i) {
    if (!store->SaveCar("car_crash", cars[i % 2]).ok) return 1;
  }
}
