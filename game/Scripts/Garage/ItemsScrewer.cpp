#include "Scripts/Garage/ItemsScrewer.h"

#include "Scripts/Scenes/GarageSceneManager.h"

namespace Garage {

void ItemsScrewer::Awake() {
  mainCamera = eng::Camera::main();
}

void ItemsScrewer::Update() {
  auto* garage = Scenes::GarageSceneManager::Instance;
  if (!garage || garage->currentGarageMode != GarageMode::Screw) return;
  const std::vector<eng::Touch> touches = eng::Input::touches();
  for (const eng::Touch& touch : touches)
    if (touch.phase == eng::TouchPhase::Began) TouchBegan(touch);
}

void ItemsScrewer::TouchBegan(const eng::Touch& touch) {
  eng::Camera* camera = mainCamera ? mainCamera.get() : eng::Camera::main();
  if (!camera || !OnAddScrew.HasSubscribers()) return;
  OnAddScrew.Raise(camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).xy());
}

}  // namespace Garage
