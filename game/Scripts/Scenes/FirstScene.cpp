#include "Scripts/Scenes/FirstScene.h"

#include "Utils/Managers/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Scenes {

void FirstScene::Start() {
  eng::Input::SetBackButtonLeavesApp(true);
  world().vSyncCount = 0;
  world().targetFrameRate = 60;
  // The ads controller is created and set up here once the ads service exists.
  eng::Log::SetEnabled(false);
  LevelManager::GoToScene("SelectCarScene", false, 0);
}

}  // namespace Scenes
