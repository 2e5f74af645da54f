// PopupRoadWin: the popup after the finish: the win picture with turning rays behind it, a
// jingle, and the two buttons (back, play again) growing in once the panel has risen.
#pragma once

#include "Scripts/Road/UI/PopupBase.h"
#include "engine/audio/AudioClip.h"

namespace Road::UI {

class PopupRoadWin : public eng::ComponentT<PopupRoadWin, PopupBase> {
 public:
  eng::Ref<eng::Transform> lights;
  eng::Ref<eng::Transform> bg;
  eng::Ref<eng::Transform> buttonBack, buttonRestart;
  eng::Ease tweeningEase = eng::Ease::OutBack;
  float animationTime = 1;
  eng::AudioClipPtr audioWin;

  void OpenPopup() override;
  void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace Road::UI
