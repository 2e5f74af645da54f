/*
 * Applies the input, frame rate, ads and log settings in Start, then asks for the car selection
 * scene.
 */
#include "Scripts/Scenes/FirstScene.h"

#include "Utils/Ads/AdsController.h"
#include "Utils/Managers/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Scenes {

void FirstScene::Start() {
  eng::Input::SetBackButtonLeavesApp(true);
  world().vSyncCount = 0;
  world().targetFrameRate = 60;
  if (Utils::Ads::AdsController* ads = SingletonClass<Utils::Ads::AdsController>::Instance())
    ads->Create();
  // Comes after the ads setup, so messages logged there are not silenced.
  eng::Log::SetEnabled(false);
  LevelManager::GoToScene("SelectCarScene", false, 0);
}

}  // namespace Scenes
