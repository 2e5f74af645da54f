#include "Scripts/Road/UI/PopupRoadWin.h"

#include "Utils/Managers/SoundManager.h"

namespace Road::UI {

void PopupRoadWin::VisitRefs(eng::RefVisitor& v) {
  PopupBase::VisitRefs(v);
  v(lights);
  v(bg);
  v(buttonBack);
  v(buttonRestart);
}

void PopupRoadWin::OpenPopup() {
  PopupBase::OpenPopup();
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(audioWin, 1, 1);
  if (lights)
    eng::DOLocalRotate(*lights.get(), {0, 0, -360}, 35, eng::RotateMode::FastBeyond360)
        .SetLoops(-1);
  AnimateEntry(bg.get(), buttonBack.get(), buttonRestart.get(), tweeningEase, animationTime);
}

}  // namespace Road::UI
