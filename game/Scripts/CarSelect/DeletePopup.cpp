/*
 * Prepares the two car pictures and runs the panel's pop-in. PictureCar comes before Show so that
 * the pictures are ready when they appear, and Awake must have recorded the panel's scale before
 * Show first sets it to zero.
 */
#include "Scripts/CarSelect/DeletePopup.h"

#include "Scripts/Car/CarObject.h"
#include "Scripts/Car/CarsManager.h"
#include "Scripts/CarSelect/CarSelectItem.h"
#include "engine/tween/Tween.h"

namespace CarSelect {

void DeletePopup::VisitRefs(eng::RefVisitor& v) {
  v(blackBg);
  v(popupBg);
  v(pictures);
  v(carAsItIs);
  v(carAsItWillBe);
}

void DeletePopup::Awake() {
  if (popupBg) popupStartScale = popupBg->transform().localScale();
  if (blackBg) blackBg->SetActive(false);
  if (pictures) pictures->SetActive(false);
}

// Still pictures, as the cards draw theirs: no animation, no physics, clipped to the frame.
void DeletePopup::PictureCar(const std::string& carId) {
  if (carAsItIs) {
    carAsItIs->LoadCar(carId, false, false);
    carAsItIs->DeleteAllPhysics();
    ClipToMask(*carAsItIs);
  }
  // Without a manager or a default car for this id, the second picture keeps what it had.
  auto fresh = CarsManager::Instance ? CarsManager::Instance->DefaultCar(carId) : nullptr;
  if (carAsItWillBe && fresh) {
    // ShowCar is handed the car's data and not its slot, so the id is set separately.
    carAsItWillBe->carId = carId;
    carAsItWillBe->ShowCar(*fresh, false, false);
    carAsItWillBe->DeleteAllPhysics();
    ClipToMask(*carAsItWillBe);
  }
}

void DeletePopup::Show() {
  if (blackBg) blackBg->SetActive(true);
  if (pictures) pictures->SetActive(true);
  if (!popupBg) return;
  eng::Transform& panel = popupBg->transform();
  panel.SetLocalScale({0, 0, 0});
  // For a start scale of 1 the panel grows from 0 to 1.1 in 0.4 s, then settles at 1 in another
  // 0.2 s.
  eng::Sequence::Create()
      .Append(eng::DOScale(panel, popupStartScale * 1.1f, upScaleDuration))
      .Append(eng::DOScale(panel, popupStartScale, downScaleDuration))
      .SetTarget(&panel);
}

void DeletePopup::Hide() {
  // Closing during the pop-in would otherwise leave the old sequence scaling the panel while a new
  // Show starts its own.
  if (popupBg) eng::KillTweensOf(&popupBg->transform(), false);
  if (blackBg) blackBg->SetActive(false);
  if (pictures) pictures->SetActive(false);
}

}  // namespace CarSelect
