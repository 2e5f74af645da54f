// LevelManager: the one scene loader. A change of scene raises OnStartLoadEvent, shows the
// loading canvas, waits 10 ms, asks the engine for the scene, and when the engine reports it
// loaded hides the canvas and raises OnEndLoadEvent. A request during a change is dropped.
#pragma once

#include <optional>
#include <string>

#include "Utils/Loading/LoadingCanvas.h"
#include "engine/core/Async.h"
#include "engine/core/World.h"

class LevelManager : public eng::ComponentT<LevelManager> {
 public:
  static inline LevelManager* Instance = nullptr;
  static inline eng::Event<> OnStartLoadEvent;
  static inline eng::Event<> OnEndLoadEvent;

  eng::Ref<LoadingCanvas> _loaderCanvas;
  std::optional<std::string> currentSceneName;
  bool IsLoad = false;

  static void GoToScene(const std::string& sceneName, bool withAds, int delayMilliseconds);
  void LoadScene(const std::string& sceneName, bool withAds, int delayMilliseconds);
  void ReloadCurrentScene(bool withAds, int delayMilliseconds);
  void OnSceneLoaded(const eng::Scene& scene, eng::LoadSceneMode mode);

  void VisitRefs(eng::RefVisitor& v) override { v(_loaderCanvas); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::Task LoadSequence(std::string sceneName, int delayMilliseconds);
  void AbandonLoad(const std::string& sceneName);
};
