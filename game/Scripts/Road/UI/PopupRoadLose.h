// PopupRoadLose: the popup after a lost run. It shows what ended the run (the crash picture or
// the empty-tank picture), and besides back and play again offers to continue from the nearest
// respawn point after a rewarded advert. The continue button is grey and still while no
// advert can play (a press then shakes it with a soft sound, and asks for an advert again),
// and breathes in its colours once one is ready.
#pragma once

#include <optional>

#include "Scripts/Road/UI/PopupBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace Road::UI {

enum class PopupLoseType { Crash = 0, Benzo = 1 };

class PopupRoadLose : public eng::ComponentT<PopupRoadLose, PopupBase> {
 public:
  eng::Ref<eng::Transform> bg;
  eng::Ref<eng::Transform> buttonBack, buttonRestart;
  eng::Ease tweeningEase = eng::Ease::OutBack;
  float animationTime = 1;
  eng::AudioClipPtr audioLose;
  eng::Ref<eng::Transform> benzoImage, crashImage;
  eng::Ref<eng::Transform> buttonContinue;
  eng::AudioClipPtr audioNotReady;
  eng::SpritePtr continueSprite, continueGreySprite;
  PopupLoseType popupType = PopupLoseType::Crash;

  void OpenPopup() override;
  void SetPopupType(PopupLoseType type);
  void OnWatchAdsClick();
  bool continueReady() const { return shownReady_.value_or(false); }
  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void Update() override;

 private:
  void ShowContinueReady(bool ready);

  std::optional<bool> shownReady_;
  eng::Tween breath_;
};

}  // namespace Road::UI
