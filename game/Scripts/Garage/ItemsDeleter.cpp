#include "Scripts/Garage/ItemsDeleter.h"

#include "Scripts/Garage/ObjectDragger.h"
#include "Scripts/Scenes/GarageSceneManager.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/core/World.h"

namespace Garage {

void ItemsDeleter::Awake() {
  mainCamera = eng::Camera::main();
}

void ItemsDeleter::Update() {
  auto* garage = Scenes::GarageSceneManager::Instance;
  if (!garage || garage->currentGarageMode != GarageMode::Delete) return;
  const std::vector<eng::Touch> touches = eng::Input::touches();
  for (const eng::Touch& touch : touches)
    if (touch.phase == eng::TouchPhase::Began) TouchBegan(touch);
}

void ItemsDeleter::TouchBegan(const eng::Touch& touch) {
  eng::Camera* camera = mainCamera ? mainCamera.get() : eng::Camera::main();
  if (!camera) return;
  const eng::Vec2 at = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).xy();
  Car::Items::CarItem* item = ObjectDragger::GetTouchItem(at, deletingLayerMask);
  if (!item) return;
  SoundManager::Play(audioItemDelete, 1, 1);
  item->world().Destroy(&item->object());
}

}  // namespace Garage
