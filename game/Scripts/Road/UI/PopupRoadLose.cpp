/*
 * Each frame the popup asks whether an advert is ready and redraws the continue button only when
 * the answer changes. A press on it runs two callbacks around the advert: the reward sets the
 * static isRespawn flag, and the closing reads that flag to decide between staying open and
 * reloading the current scene. The flag and the position live in RespawnPointsHolder, not in the
 * popup, so they are still there after the reload.
 */
#include "Scripts/Road/UI/PopupRoadLose.h"

#include "Scripts/Road/Respawn/RespawnPointsHolder.h"
#include "Utils/Ads/AdsController.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/NoShake.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Road::UI {

void PopupRoadLose::VisitRefs(eng::RefVisitor& v) {
  PopupBase::VisitRefs(v);
  v(bg);
  v(buttonBack);
  v(buttonRestart);
  v(benzoImage);
  v(crashImage);
  v(buttonContinue);
}

namespace {

bool AdvertReady() {
  auto* ads = SingletonClass<Utils::Ads::AdsController>::Instance();
  return ads && ads->IsRewardedReady();
}

}  // namespace

void PopupRoadLose::Update() {
  const bool ready = AdvertReady();
  // shownReady_ starts empty, which differs from both true and false, so the first frame draws the
  // button whatever the answer is.
  if (shownReady_ != ready) ShowContinueReady(ready);
}

void PopupRoadLose::ShowContinueReady(bool ready) {
  shownReady_ = ready;
  if (!buttonContinue) return;
  eng::Transform& button = *buttonContinue.get();
  if (auto* image = button.object().GetComponent<eng::Image>())
    if (continueSprite && continueGreySprite)
      image->sprite = ready ? continueSprite : continueGreySprite;
  // The old tween is ended before the scale is reset; left running, its endless loop would go on
  // writing the scale of a grey button.
  breath_.Kill();
  button.SetLocalScale({1, 1, 1});
  if (ready)
    breath_ = eng::DOScale(button, 1.08f, 1)
                  .SetEase(eng::Ease::InOutSine)
                  .SetLoops(-1, eng::LoopType::Yoyo);
  eng::Log::Info(ready ? "Continue button: an advert is ready" : "Continue button: grey");
}

void PopupRoadLose::OpenPopup() {
  PopupBase::OpenPopup();
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(audioLose, 1, 1);
  // The continue button is not among those grown in, as ShowContinueReady already drives its scale
  // and two tweens would fight over it.
  AnimateEntry(bg.get(), {buttonBack.get(), buttonRestart.get()}, tweeningEase, animationTime);
}

void PopupRoadLose::SetPopupType(PopupLoseType type) {
  popupType = type;
  if (benzoImage) benzoImage->object().SetActive(type == PopupLoseType::Benzo);
  if (crashImage) crashImage->object().SetActive(type == PopupLoseType::Crash);
}

void PopupRoadLose::OnWatchAdsClick() {
  if (!AdvertReady()) {
    // Nothing to show yet: a soft "not now" (the press still asks for an advert below).
    eng::Log::Info("Continue: no advert to show yet");
    SoundManager::Play(audioNotReady, 0.6f, 1);
    if (buttonContinue) Utils::ShakeNo(*buttonContinue.get(), 12);
  } else if (SoundManager::Instance) {
    SoundManager::Instance->PlaySound(SoundManager::Instance->_clickClip, 1, 1);
  }
  auto* ads = SingletonClass<Utils::Ads::AdsController>::Instance();
  using Respawn::RespawnPointsHolder;
  auto onReward = [] { RespawnPointsHolder::isRespawn = true; };
  eng::Ref<PopupRoadLose> self = this;
  // This may run long after the press, when the popup could be gone, so it holds a Ref and tests
  // it before use.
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
