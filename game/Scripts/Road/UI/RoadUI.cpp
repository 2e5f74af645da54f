/*
 * While enabled, this listens to the static events of the finish, the car and the coins, and turns
 * the first ending of a run into one popup. Each ending takes the same path: lamp out, status
 * check, coins banked, popup prepared, music lowered, popup opened after a delay.
 * currentPopupStatus is the gate: once it leaves NONE, later endings open nothing, coins no longer
 * count and fuel updates only keep the lamp dark.
 */
#include "Scripts/Road/UI/RoadUI.h"

#include "Scripts/Car/CarsManager.h"
#include "Scripts/Car/RaceCar.h"
#include "Scripts/CarSelect/CarSelectSceneManager.h"
#include "Scripts/Road/Collectables/ItemCoin.h"
#include "Scripts/Road/RoadFinish.h"
#include "Utils/InvokeUtility.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Road::UI {
namespace {

// The id of the slot being driven; empty when there is none.
std::string DrivenCarId() {
  const auto& cars = CarsManager::DefaultCars();
  const int slot = CarSelect::CarSelectSceneManager::currentLevel;
  // The slot is checked as an int before the cast, since a negative one would become a huge index.
  // An empty catalogue entry counts as no car.
  if (slot < 0 || slot >= int(cars.size()) || !cars[size_t(slot)]) return {};
  return cars[size_t(slot)]->id;
}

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
  Road::Collectables::ItemCoin::OnCoinCollectedEvent.Add(this, &RoadUI::OnCoinCollected);
}

// Must mirror OnEnable line for line: the events are static and outlive this object, so a handler
// left behind would be called on a destroyed HUD.
void RoadUI::OnDisable() {
  Road::RoadFinish::OnRoadFinishEvent.Remove(this, &RoadUI::OnRoadFinishEvent);
  Car::RaceCar::OnNoFuelEvent.Remove(this, &RoadUI::OnRoadLoseBenzoEvent);
  Car::RaceCar::OnCrashEvent.Remove(this, &RoadUI::OnRoadLoseCrashEvent);
  Car::RaceCar::OnFuelUpdateEvent.Remove(this, &RoadUI::OnFuelUpdate);
  Road::Collectables::ItemCoin::OnCoinCollectedEvent.Remove(this, &RoadUI::OnCoinCollected);
}

void RoadUI::OnCoinCollected() {
  // The coins are banked at the moment the run ends, so one picked up afterwards, while the car
  // still rolls, is not counted.
  if (currentPopupStatus == PopupStatus::NONE) ++coinsThisRun;
}

// Whatever ended the run, the coins it brought are the child's.
Rewards::CoinJar::Fill RoadUI::BankCoins() {
  const std::string carId = DrivenCarId();
  // Without a driven car there is no jar to add to, and the caller gets an empty fill.
  if (carId.empty()) return {};
  const Rewards::CoinJar::Fill fill = Rewards::CoinJar::Add(carId, coinsThisRun);
  eng::Log::Info("Coin jar " + carId + ": " + std::to_string(fill.before) + " + " +
                 std::to_string(coinsThisRun) + " = " + std::to_string(fill.after));
  return fill;
}

void RoadUI::ShowLamp(bool lit) {
  // Fuel updates call this again and again; leaving when nothing changes keeps the log to real
  // switches.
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
  // The source is muted only once the fade is done, so the alarm does not cut off. The callback
  // holds a Ref because the source may be gone by then.
  eng::DOFade(*warning, 0, kWarningFade).OnComplete([source = LowFuelAudioSource] {
    if (source) source->mute = true;
  });
}

void RoadUI::OnFuelUpdate(float fuelValue) {
  // ShowLamp is used here instead of SetLamp, which would mute the warning in the middle of its
  // fade.
  if (currentPopupStatus != PopupStatus::NONE) return ShowLamp(false);
  if (benzoArrow) benzoArrow->SetEulerZ(fuelValue);
  // Higher means emptier: 50 leaves (75 - 50) / 150, a sixth of the tank, and the lamp lights just
  // past that. An empty tank's 75 still lies inside the range.
  SetLamp(fuelValue > 50 && fuelValue < 80);
}

void RoadUI::OnRoadLoseCrashEvent() {
  PutOutLamp();
  if (currentPopupStatus != PopupStatus::NONE) return;
  // Set before the delay starts, so a second ending during the wait is turned away by the check
  // above.
  currentPopupStatus = PopupStatus::LOSE;
  BankCoins();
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

// The same path as a crash, with its own picture and delay. Whichever event comes first wins: a
// car that crashes while this delay runs still gets the empty-tank popup.
void RoadUI::OnRoadLoseBenzoEvent() {
  PutOutLamp();
  if (currentPopupStatus != PopupStatus::NONE) return;
  currentPopupStatus = PopupStatus::LOSE;
  BankCoins();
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
  const Rewards::CoinJar::Fill fill = BankCoins();
  // Handed over now because OpenPopup plays the jar from this value when the delay ends.
  if (popupRoadWin) popupRoadWin->jarFill = fill;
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
