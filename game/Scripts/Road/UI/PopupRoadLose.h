// PopupRoadLose: the popup after a lost run. It shows what ended the run (the crash picture or
// the empty-tank picture), and besides back and play again offers to continue from the nearest
// respawn point after a rewarded advert.
#pragma once

#include "Scripts/Road/UI/PopupBase.h"
#include "engine/audio/AudioClip.h"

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
  PopupLoseType popupType = PopupLoseType::Crash;

  void OpenPopup() override;
  void SetPopupType(PopupLoseType type);
  void OnWatchAdsClick();
  void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace Road::UI
