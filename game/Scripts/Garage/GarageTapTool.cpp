/*
 * Polls the touches each frame and passes on those just begun, provided the scene manager exists
 * and its mode equals the derived tool's toolMode().
 */
#include "Scripts/Garage/GarageTapTool.h"

#include <vector>

#include "Scripts/Scenes/GarageSceneManager.h"

namespace Garage {

void GarageTapTool::Awake() {
  mainCamera = eng::Camera::main();
}

void GarageTapTool::Update() {
  auto* garage = Scenes::GarageSceneManager::Instance;
  // Checked once per frame, before the loop: a mode change made by TouchBegan takes effect on the
  // next Update.
  if (!garage || garage->currentGarageMode != toolMode()) return;
  const std::vector<eng::Touch> touches = eng::Input::touches();
  for (const eng::Touch& touch : touches)
    if (touch.phase == eng::TouchPhase::Began) TouchBegan(touch);
}

eng::Camera* GarageTapTool::TapCamera() const {
  return mainCamera ? mainCamera.get() : eng::Camera::main();
}

std::optional<eng::Vec2> GarageTapTool::WorldPointOf(const eng::Touch& touch) const {
  eng::Camera* camera = TapCamera();
  if (!camera) return std::nullopt;
  return camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0}).xy();
}

}  // namespace Garage
