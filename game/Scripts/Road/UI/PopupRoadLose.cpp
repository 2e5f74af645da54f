#include "Scripts/Road/UI/PopupRoadLose.h"

#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Utils/Ads/AdsController.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/core/Log.h"

namespace Road::UI {

void PopupRoadLose::VisitRefs(eng::RefVisitor& v) {
  PopupBase::VisitRefs(v);
  v(bg);
  v(buttonBack);
  v(buttonRestart);
  v(benzoImage);
  v(crashImage);
}

void PopupRoadLose::OpenPopup() {
  PopupBase::OpenPopup();
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(audioLose, 1, 1);
  AnimateEntry(bg.get(), buttonBack.get(), buttonRestart.get(), tweeningEase, animationTime);
}

void PopupRoadLose::SetPopupType(PopupLoseType type) {
  popupType = type;
  if (benzoImage) benzoImage->object().SetActive(type == PopupLoseType::Benzo);
  if (crashImage) crashImage->object().SetActive(type == PopupLoseType::Crash);
}

void PopupRoadLose::OnWatchAdsClick() {
  if (SoundManager::Instance)
    SoundManager::Instance->PlaySound(SoundManager::Instance->_clickClip, 1, 1);
  auto* ads = SingletonClass<Utils::Ads::AdsController>::Instance();
  using Respawn::RespawnPointsHolder;
  auto onReward = [] { RespawnPointsHolder::isRespawn = true; };
  eng::Ref<PopupRoadLose> self = this;
  auto onClosed = [self] {
    if (!RespawnPointsHolder::isRespawn || !self) return;  // no reward: the popup stays
    self->ClosePopup();
    const eng::Vec2 at = RespawnPointsHolder::currentPos;
    eng::Log::Info("Continue from the respawn point at " + std::to_string(at.x) + ", " +
                   std::to_string(at.y));
    if (LevelManager::Instance && LevelManager::Instance->currentSceneName)
      LevelManager::Instance->LoadScene(*LevelManager::Instance->currentSceneName, false, 0);
  };
  if (ads)
    ads->ShowRewarded(onReward, onClosed);
  else
    onClosed();
}

}  // namespace Road::UI
