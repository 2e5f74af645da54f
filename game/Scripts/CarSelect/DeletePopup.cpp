#include "Scripts/CarSelect/DeletePopup.h"

#include "engine/tween/Tween.h"

namespace CarSelect {

void DeletePopup::Awake() {
  if (popupBg) popupStartScale = popupBg->transform().localScale();
  if (blackBg) blackBg->SetActive(false);
}

void DeletePopup::Show() {
  if (blackBg) blackBg->SetActive(true);
  if (!popupBg) return;
  eng::Transform& panel = popupBg->transform();
  panel.SetLocalScale({0, 0, 0});
  eng::Sequence::Create()
      .Append(eng::DOScale(panel, popupStartScale * 1.1f, upScaleDuration))
      .Append(eng::DOScale(panel, popupStartScale, downScaleDuration))
      .SetTarget(&panel);
}

void DeletePopup::Hide() {
  if (popupBg) eng::KillTweensOf(&popupBg->transform(), false);
  if (blackBg) blackBg->SetActive(false);
}

}  // namespace CarSelect
