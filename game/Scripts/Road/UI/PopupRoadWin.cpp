/*
 * Opening starts the sound, the rays, the confetti and the jar at once and leaves the panel and
 * buttons to the shared entry. The next button looks up the road after the current scene and sets
 * the static state that scene will read before loading it.
 */
#include "Scripts/Road/UI/PopupRoadWin.h"

#include "Scenes/SceneNames.h"
#include "Scripts/LevelSelect/LevelSelectSceneManager.h"
#include "Scripts/Rewards/RoadOrder.h"
#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/core/Log.h"

namespace Road::UI {

void PopupRoadWin::VisitRefs(eng::RefVisitor& v) {
  PopupBase::VisitRefs(v);
  v(lights);
  v(bg);
  v(buttonBack);
  v(buttonRestart);
  v(buttonNext);
  v(jar);
  v(confetti);
}

void PopupRoadWin::OpenPopup() {
  PopupBase::OpenPopup();
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(audioWin, 1, 1);
  // A full turn ends at the angle it began, so FastBeyond360 is needed for it to turn at all; one
  // turn takes 35 seconds, repeated without end.
  if (lights)
    eng::DOLocalRotate(*lights.get(), {0, 0, -360}, 35, eng::RotateMode::FastBeyond360)
        .SetLoops(-1);
  if (confetti) confetti->Play();
  // jarFill must be set before the popup opens; RoadUI does so when the run is won.
  if (jar) jar->Play(jarFill, animationTime);
  AnimateEntry(bg.get(), {buttonBack.get(), buttonRestart.get(), buttonNext.get()}, tweeningEase,
               animationTime);
}

void PopupRoadWin::OnNextClick() {
  if (SoundManager::Instance)
    SoundManager::Instance->PlaySound(SoundManager::Instance->_clickClip, 1, 1);
  ClosePopup();
  const LevelManager* levels = LevelManager::Instance;
  std::optional<Rewards::NextRoad> next;
  if (levels && levels->currentSceneName)
    next = Rewards::NextRoadAfter(roads, *levels->currentSceneName);
  // Also empty when there is no level manager or no current scene name.
  if (!next) {
    eng::Log::Info("Next road: none after this one, back to the roads");
    LevelManager::GoToScene(SceneNames::kSelectRoad, false, 0);
    return;
  }
  eng::Log::Info("Next road: " + next->levelScene);
  LevelSelect::LevelSelectSceneManager::currentLevel = next->index;
  // Cleared so that the next road does not begin at a respawn point taken on this one.
  Respawn::RespawnPointsHolder::isRespawn = false;
  LevelManager::GoToScene(next->levelScene, true, 0);
}

}  // namespace Road::UI
