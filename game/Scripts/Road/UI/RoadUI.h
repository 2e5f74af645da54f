// RoadUI: the road's HUD controller. It turns the fuel gauge's needle with the published fuel,
// lights the low-fuel lamp (and unmutes its warning sound) for the last 25 of the tank's 150
// units, and after the run's first ending opens the win or the lose popup after a short delay:
// 2 s after the finish, 3 s after a crash, 1 s after the tank ran dry. Every ending puts the
// lamp out and fades the warning over 1 s. It counts the run's coins and, at the run's first
// ending, puts them in the slot's coin jar; the win popup shows them going in.
#pragma once

#include "Scripts/Rewards/CoinJar.h"
#include "Scripts/Road/UI/PopupRoadLose.h"
#include "Scripts/Road/UI/PopupRoadWin.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Road::UI {

enum class PopupStatus { NONE = 0, WIN = 1, LOSE = 2 };

class RoadUI : public eng::ComponentT<RoadUI> {
 public:
  static constexpr float kWinDelay = 2, kCrashDelay = 3, kNoFuelDelay = 1;
  static constexpr float kWarningFade = 1;

  eng::Ref<PopupRoadWin> popupRoadWin;
  eng::Ref<PopupRoadLose> popupRoadLose;
  eng::Ref<eng::Object> LowBenzLight;
  eng::Ref<eng::Transform> benzoArrow;
  eng::Ref<eng::AudioSource> LowFuelAudioSource;
  PopupStatus currentPopupStatus = PopupStatus::NONE;
  int coinsThisRun = 0;

  void OnFuelUpdate(float fuelValue);
  void OnRoadLoseCrashEvent();
  void OnRoadLoseBenzoEvent();
  void OnRoadFinishEvent();
  void OnCoinCollected();
  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowLamp(bool lit);
  void SetLamp(bool lit);
  void PutOutLamp();
  Rewards::CoinJar::Fill BankCoins();
};

}  // namespace Road::UI
