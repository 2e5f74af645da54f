#include "Scenes/CarShowcaseScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Content/Backdrops.h"
#include "Content/GameContent.h"
#include "Content/PartTemplates.h"
#include "Scenes/CarRig.h"
#include "Scenes/Services.h"
#include "Scripts/Car/CarsManager.h"
#include "Scripts/Car/Items/CarItem.h"
#include "Scripts/Car/Items/Screw.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace Builders {
namespace {

constexpr float kViewHalfHeight = 5.4f;
constexpr int kColumns = 3;
constexpr float kCarScale = 0.8f;
constexpr float kColumnWidth = 6.2f;
constexpr float kRowHeight = 5.0f;
constexpr float kFloorY = Content::Backdrops::kGarageFloorY;
constexpr float kFigureAboveFloor = 2.2f;  // until the car is built and its wheels known

// The union of the world bounds of every sprite under `root`.
eng::Rect DrawnBounds(eng::Object& root) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto* r : root.GetComponentsInChildren<eng::SpriteRenderer>()) {
    if (!r->sprite || !r->object().activeInHierarchy()) continue;
    const eng::Rect b = r->bounds();
    x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.x + b.width), y1 = std::max(y1, b.y + b.height);
  }
  return x1 < x0 ? eng::Rect{} : eng::Rect{x0, y0, x1 - x0, y1 - y0};
}

void LogScreenRect(const std::string& kind, const std::string& car, const std::string& part,
                   const eng::Rect& world, const std::string& art = "-") {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera || world.width <= 0) return;
  const float h = float(eng::Screen::Current().height);
  const eng::Vec3 a = camera->WorldToScreenPoint({world.x, world.y, 0});
  const eng::Vec3 b =
      camera->WorldToScreenPoint({world.x + world.width, world.y + world.height, 0});
  char line[160];
  std::snprintf(line, sizeof line, "Showcase %s %s %s %d %d %d %d ", kind.c_str(), car.c_str(),
                part.c_str(), int(a.x), int(h - b.y), int(b.x), int(h - a.y));
  eng::Log::Info(line + art);
}

// The part's own drawing, and the art it shows: the full sprite marks the same area its
// skeleton draws; screws are left out (the screw group draws them, not the part).
void LogPart(const std::string& car, Car::Items::CarItem& item) {
  auto* own = item.object().GetComponent<eng::SpriteRenderer>();
  if (!own || !own->sprite || !item.itemData) return;
  LogScreenRect("part", car, item.itemData->id, own->bounds(), own->sprite->path);
}

// Each part, then each fastened screw (drawn over the parts it holds, so a check of a part's
// pixels leaves them out).
void LogParts(Car::CarObject& car) {
  std::vector<Car::Items::CarItem*> items;
  if (car.dummy && car.dummy->carItem) {
    LogScreenRect("part", car.carId, "dummy_item", DrawnBounds(car.dummy->object()));
    items.push_back(car.dummy->carItem.get());
  }
  for (eng::Transform* parent : {car.bodyParent.get(), car.engineParent.get(),
                                 car.accessoryParent.get(), car.wheelParent.get()}) {
    if (!parent) continue;
    for (auto* item : parent->object().GetComponentsInChildren<Car::Items::CarItem>()) {
      LogPart(car.carId, *item);
      items.push_back(item);
    }
  }
  for (auto* item : items)
    for (const auto& screw : item->screwsList)
      if (screw && screw->IsActive() && screw->screwImage)
        LogScreenRect("screw", car.carId, "-", DrawnBounds(*screw->screwImage));
}

// Cars load on the first frame, once the car store has built its serializer.
// Each car then stands with its lowest wheel on its row's floor.
class ShowcaseLoader : public eng::ComponentT<ShowcaseLoader> {
 public:
  struct Slot {
    eng::Ref<Car::CarObject> car;
    std::string id;
    float floorY;
  };
  std::vector<Slot> cars;

 protected:
  void Start() override {
    Scenes::GarageSceneManager::ResetGlobalSortOrder();
    for (auto& slot : cars)
      if (slot.car) {
        slot.car->LoadCar(slot.id, true, true);
        StandOnFloor(*slot.car, slot.floorY);
        LogParts(*slot.car);
      }
  }

 private:
  static void StandOnFloor(Car::CarObject& car, float floorY) {
    if (!car.wheelParent) return;
    const eng::Rect wheels = DrawnBounds(car.wheelParent->object());
    if (wheels.width <= 0) return;
    eng::Vec3 at = car.transform().position();
    at.y += floorY - wheels.y;
    car.transform().SetPosition(at);
  }
};

void PlaceBackdropAndCamera(eng::World& world) {
  auto* camera = world.CreateObject("Main Camera")->AddComponent<eng::Camera>();
  camera->orthographicSize = kViewHalfHeight;
  camera->isMainCamera = true;
  camera->transform().SetPosition({0, 0, -10});
  auto* backdrop = world.CreateObject("Backdrop")->AddComponent<eng::SpriteRenderer>();
  backdrop->sprite = Content::Backdrops::Load(Content::Backdrops::kGarage);
  backdrop->sortingLayerName = Content::CarLayers::kBackground;
}

int ChosenSlot() {
  const char* env = std::getenv("BB_SHOWCASE_SLOT");
  if (!env || !*env) return CarShowcase::slot;
  if (std::strcmp(env, "none") == 0) return CarShowcase::kNone;
  return std::atoi(env);
}

// Rows of three from the top, the last row standing on the backdrop's floor: where the n-th
// of `count` cars goes, and the height of its row's floor.
std::pair<eng::Vec3, float> PlaceOf(size_t n, size_t count) {
  const size_t rows = (count + kColumns - 1) / kColumns;
  const size_t row = n / kColumns, inRow = std::min<size_t>(kColumns, count - row * kColumns);
  const float x = kColumnWidth * (float(n % kColumns) - 0.5f * float(inRow - 1));
  const float floor = kFloorY + kRowHeight * float(rows - 1 - row);
  return {{x, floor + kFigureAboveFloor * kCarScale, 0}, floor};
}

}  // namespace

void BuildCarShowcaseScene(eng::World& world) {
  PlaceServices(world);
  const GameContent* content = GameContent::Current();
  if (!content || !content->catalogue.defaultCars) return;
  PlaceBackdropAndCamera(world);
  const auto& slots = content->catalogue.defaultCars->allCars;
  const int chosen = ChosenSlot();
  std::vector<size_t> shown;
  for (size_t i = 0; i < slots.size(); ++i)
    if (chosen == CarShowcase::kAll || (chosen >= 0 && size_t(chosen) == i)) shown.push_back(i);
  auto* loader = world.CreateObject("CarShowcase")->AddComponent<ShowcaseLoader>();
  for (size_t n = 0; n < shown.size(); ++n) {
    const auto& slot = slots[shown[n]];
    Car::CarObject* car = PlaceCarRig(world, "Car " + slot->id);
    const auto [at, floor] = PlaceOf(n, shown.size());
    car->transform().SetPosition(at);
    car->transform().SetLocalScale({kCarScale, kCarScale, 1});
    loader->cars.push_back({car, slot->id, floor});
  }
}

}  // namespace Builders
