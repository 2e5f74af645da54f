#include "Scenes/CarShowcaseScene.h"

#include "Content/GameContent.h"
#include "Content/PartTemplates.h"
#include "Scenes/CarRig.h"
#include "Scenes/Services.h"
#include "Scripts/Car/CarsManager.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Builders {
namespace {

constexpr float kViewHalfHeight = 5.4f;  // the backdrop's 10.8 units
constexpr float kCarScale = 0.7f;
constexpr float kSpacing = 3.7f;
constexpr float kFloorY = -2.6f;           // the backdrop's floor line
constexpr float kFigureAboveFloor = 1.7f;  // the default cars' wheels reach this far down

// Cars load on the first frame, once the car store has built its serializer.
class ShowcaseLoader : public eng::ComponentT<ShowcaseLoader> {
 public:
  std::vector<std::pair<eng::Ref<Car::CarObject>, std::string>> cars;

 protected:
  void Start() override {
    Scenes::GarageSceneManager::ResetGlobalSortOrder();
    for (auto& [car, id] : cars)
      if (car) car->LoadCar(id, true, true);
  }
};

void PlaceBackdropAndCamera(eng::World& world, const GameContent& content) {
  auto* camera = world.CreateObject("Main Camera")->AddComponent<eng::Camera>();
  camera->orthographicSize = kViewHalfHeight;
  camera->isMainCamera = true;
  camera->transform().SetPosition({0, 0, -10});
  auto* backdrop = world.CreateObject("Backdrop")->AddComponent<eng::SpriteRenderer>();
  backdrop->sprite = content.Sprite("art/backgrounds/garage_bg.svg");
  backdrop->sortingLayerName = Content::CarLayers::kBackground;
}

}  // namespace

void BuildCarShowcaseScene(eng::World& world) {
  PlaceServices(world);
  const GameContent* content = GameContent::Current();
  if (!content || !content->catalogue.defaultCars) return;
  PlaceBackdropAndCamera(world, *content);
  const auto& slots = content->catalogue.defaultCars->allCars;
  std::vector<size_t> shown;
  for (size_t i = 0; i < slots.size(); ++i)
    if (CarShowcase::slot < 0 || size_t(CarShowcase::slot) == i) shown.push_back(i);
  auto* loader = world.CreateObject("CarShowcase")->AddComponent<ShowcaseLoader>();
  const float firstX = -0.5f * kSpacing * float(shown.size() - 1);
  for (size_t n = 0; n < shown.size(); ++n) {
    const auto& slot = slots[shown[n]];
    Car::CarObject* car = PlaceCarRig(world, "Car " + slot->id);
    car->transform().SetPosition(
        {firstX + kSpacing * float(n), kFloorY + kFigureAboveFloor * kCarScale, 0});
    car->transform().SetLocalScale({kCarScale, kCarScale, 1});
    loader->cars.emplace_back(car, slot->id);
  }
}

}  // namespace Builders
