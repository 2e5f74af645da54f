// PopupRoadWin: the popup after the finish: the win picture with turning rays behind it, a
// fanfare and confetti, the slot's coin jar filling with the run's coins, and three buttons
// (back, play again, and the largest, the next road) growing in once the panel has risen.
// The next road is the catalogue's next one, driven by the same car; after the last road the
// button leads back to the road selection.
#pragma once

#include <memory>
#include <vector>

#include "Scripts/Catalogue/CarItemSO.h"
#include "Scripts/Rewards/CoinJar.h"
#include "Scripts/Rewards/Confetti.h"
#include "Scripts/Rewards/JarFill.h"
#include "Scripts/Road/UI/PopupBase.h"
#include "engine/audio/AudioClip.h"

namespace Road::UI {

class PopupRoadWin : public eng::ComponentT<PopupRoadWin, PopupBase> {
 public:
  eng::Ref<eng::Transform> lights;
  eng::Ref<eng::Transform> bg;
  eng::Ref<eng::Transform> buttonBack, buttonRestart, buttonNext;
  eng::Ref<Rewards::JarFill> jar;
  eng::Ref<Rewards::Confetti> confetti;
  Rewards::CoinJar::Fill jarFill;                 // the run's coins, set when the run is won
  std::vector<std::shared_ptr<LevelInfo>> roads;  // the catalogue's, in its order
  eng::Ease tweeningEase = eng::Ease::OutBack;
  float animationTime = 1;
  eng::AudioClipPtr audioWin;

  void OpenPopup() override;
  void OnNextClick();
  void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace Road::UI
