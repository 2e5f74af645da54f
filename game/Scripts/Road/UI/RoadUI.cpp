#include "Scripts/Road/UI/RoadUI.h"

#include "Scripts/Car/RaceCar.h"
#include "Scripts/Road/RoadFinish.h"
#include "Utils/InvokeUtility.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Road::UI {
namespace {

void DuckMusic() {
  if (SoundManager::Instance) SoundManager::Instance->AnimateVolumeTo(0.5f, 0.5f);
}

}  // namespace

void RoadUI::VisitRefs(eng::RefVisitor& v) {
  v(popupRoadWin);
  v(popupRoadLose);
  v(LowBenzLight);
  v(benzoArrow);
  v(LowFuelAudioSource);
}

void RoadUI::OnEnable() {
  Road::RoadFinish::OnRoadFinishEvent.Add(this, &RoadUI::OnRoadFinishEvent);
  Car::RaceCar::OnNoFuelEvent.Add(this, &RoadUI::OnRoadLoseBenzoEvent);
  Car::RaceCar::OnCrashEvent.Add(this, &RoadUI::OnRoadLoseCrashEvent);
  Car::RaceCar::OnFuelUpdateEvent.Add(this, &RoadUI::OnFuelUpdate);
}

void RoadUI::OnDisable() {
  Road::RoadFinish::OnRoadFinishEvent.Remove(this, &RoadUI::OnRoadFinishEvent);
  Car::RaceCar::OnNoFuelEvent.Remove(this, &RoadUI::OnRoadLoseBenzoEvent);
  Car::RaceCar::OnCrashEvent.Remove(this, &RoadUI::OnRoadLoseCrashEvent);
  Car::RaceCar::OnFuelUpdateEvent.Remove(this, &RoadUI::OnFuelUpdate);
}

void RoadUI::ShowLamp(bool lit) {
  if (!LowBenzLight || LowBenzLight->activeSelf() == lit) return;
  LowBenzLight->SetActive(lit);
  eng::Log::Info(lit ? "Low fuel lamp lit" : "Low fuel lamp out");
}

void RoadUI::SetLamp(bool lit) {
  ShowLamp(lit);
  if (LowFuelAudioSource) LowFuelAudioSource->mute = !lit;
}

// Every ending puts the lamp out and fades its warning: after a crash or an empty tank no fuel
// update comes to do it, and the popup must not sit under a lit lamp and a looping alarm.
void RoadUI::PutOutLamp() {
  ShowLamp(false);
  eng::AudioSource* warning = LowFuelAudioSource.get();
  if (!warning) return;
  eng::DOFade(*warning, 0, kWarningFade).OnComplete([source = LowFuelAudioSource] {
    if (source) source->mute = true;
  });
}

void RoadUI::OnFuelUpdate(float fuelValue) {
  if (currentPopupStatus != PopupStatus::NONE) return ShowLamp(false);
  if (benzoArrow) benzoArrow->SetEulerZ(fuelValue);
  SetLamp(fuelValue > 50 && fuelValue < 80);
}

void RoadUI::OnRoadLoseCrashEvent() {
  PutOutLamp();
  if (currentPopupStatus != PopupStatus::NONE) return;
  currentPopupStatus = PopupStatus::LOSE;
  if (popupRoadLose) popupRoadLose->SetPopupType(PopupLoseType::Crash);
  DuckMusic();
  eng::Ref<PopupRoadLose> popup = popupRoadLose;
  Utils::InvokeUtility::Invoke(
      this,
      [popup] {
        eng::Log::Info("Road popup: lose, crash");
        if (popup) popup->OpenPopup();
      },
      kCrashDelay);
}

void RoadUI::OnRoadLoseBenzoEvent() {
  PutOutLamp();
  if (currentPopupStatus != PopupStatus::NONE) return;
  currentPopupStatus = PopupStatus::LOSE;
  if (popupRoadLose) popupRoadLose->SetPopupType(PopupLoseType::Benzo);
  DuckMusic();
  eng::Ref<PopupRoadLose> popup = popupRoadLose;
  Utils::InvokeUtility::Invoke(
      this,
      [popup] {
        eng::Log::Info("Road popup: lose, empty tank");
        if (popup) popup->OpenPopup();
      },
      kNoFuelDelay);
}

void RoadUI::OnRoadFinishEvent() {
  PutOutLamp();
  if (currentPopupStatus != PopupStatus::NONE) return;
  currentPopupStatus = PopupStatus::WIN;
  DuckMusic();
  eng::Ref<PopupRoadWin> popup = popupRoadWin;
  Utils::InvokeUtility::Invoke(
      this,
      [popup] {
        eng::Log::Info("Road popup: win");
        if (popup) popup->OpenPopup();
      },
      kWinDelay);
}

}  // namespace Road::UI
