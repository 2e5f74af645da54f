#include "Utils/Managers/LevelManager.h"

#include "Utils/ScenePlacedService.h"
#include "engine/core/Log.h"

void LevelManager::Awake() {
  if (!ClaimServiceInstance(*this, Instance)) return;
  world().sceneLoaded.Add(this, &LevelManager::OnSceneLoaded);
}

void LevelManager::Start() {
  if (_loaderCanvas) _loaderCanvas->StopAnimation();
}

void LevelManager::OnDestroy() {
  if (Instance == this) world().sceneLoaded.Remove(this, &LevelManager::OnSceneLoaded);
  ReleaseServiceInstance(*this, Instance);
}

void LevelManager::GoToScene(const std::string& sceneName, bool withAds, int delayMilliseconds) {
  if (!Instance) {
    eng::Log::Error("No LevelManager to load " + sceneName);
    return;
  }
  Instance->LoadScene(sceneName, withAds, delayMilliseconds);
}

void LevelManager::LoadScene(const std::string& sceneName, bool /*withAds*/,
                             int delayMilliseconds) {
  LoadSequence(sceneName, delayMilliseconds);
}

void LevelManager::ReloadCurrentScene(bool withAds, int delayMilliseconds) {
  LoadScene(currentSceneName.value_or(""), withAds, delayMilliseconds);
}

eng::Task LevelManager::LoadSequence(std::string sceneName, int delayMilliseconds) {
  if (IsLoad) co_return;
  IsLoad = true;
  // The loader may be gone when a wait ends (only at the end of a run); stop quietly then.
  eng::Ref<LevelManager> self = this;
  co_await eng::Delay{delayMilliseconds};
  if (!self) co_return;
  if (OnStartLoadEvent.HasSubscribers()) OnStartLoadEvent.Raise();
  if (_loaderCanvas) _loaderCanvas->StartAnimation();
  co_await eng::Delay{10};
  if (!self) co_return;
  if (!world().LoadSceneAsync(sceneName)) AbandonLoad(sceneName);
}

// No loaded report follows a name the engine refuses: rather than leaving the game under a
// loading screen that never lifts, the loader goes back to idle on the scene it has.
void LevelManager::AbandonLoad(const std::string& sceneName) {
  eng::Log::Error("LevelManager: scene " + sceneName + " cannot be loaded; staying on " +
                  currentSceneName.value_or("the current scene"));
  IsLoad = false;
  if (_loaderCanvas) _loaderCanvas->StopAnimation();
  if (OnEndLoadEvent.HasSubscribers()) OnEndLoadEvent.Raise();
}

void LevelManager::OnSceneLoaded(const eng::Scene& scene, eng::LoadSceneMode) {
  IsLoad = false;
  eng::Log::Info("OnSceneLoaded: " + scene.name);
  currentSceneName = scene.name;
  if (Instance && Instance->_loaderCanvas) Instance->_loaderCanvas->StopAnimation();
  if (OnEndLoadEvent.HasSubscribers()) OnEndLoadEvent.Raise();
}
