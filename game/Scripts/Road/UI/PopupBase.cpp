#include "Scripts/Road/UI/PopupBase.h"

#include "Scenes/SceneNames.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/ui/RectTransform.h"

namespace Road::UI {
namespace {

void PlayClick() {
  if (SoundManager::Instance)
    SoundManager::Instance->PlaySound(SoundManager::Instance->_clickClip, 1, 1);
}

}  // namespace

void PopupBase::Awake() {
  if (content) content->SetActive(false);
}

void PopupBase::OpenPopup() {
  if (content) content->SetActive(true);
}

void PopupBase::ClosePopup() {
  if (content) content->SetActive(false);
}

void PopupBase::OnBackClick() {
  PlayClick();
  ClosePopup();
  LevelManager::GoToScene(SceneNames::kSelectRoad, false, 0);
}

void PopupBase::OnRestartClick() {
  PlayClick();
  ClosePopup();
  if (LevelManager::Instance) LevelManager::Instance->ReloadCurrentScene(false, 0);
}

void PopupBase::AnimateEntry(eng::Transform* bg, eng::Transform* buttonBack,
                             eng::Transform* buttonRestart, eng::Ease ease, float time) {
  const eng::Vec3 backScale = buttonBack ? buttonBack->localScale() : eng::Vec3{1, 1, 1};
  const eng::Vec3 restartScale = buttonRestart ? buttonRestart->localScale() : eng::Vec3{1, 1, 1};
  for (eng::Transform* b : {buttonBack, buttonRestart})
    if (b) b->SetLocalScale({0, 0, 0});
  eng::Ref<eng::Transform> back = buttonBack, restart = buttonRestart;
  auto grow = [back, restart, backScale, restartScale] {
    if (back) eng::DOScale(*back.get(), backScale, 0.5f).SetEase(eng::Ease::OutBack);
    if (restart)
      eng::DOScale(*restart.get(), restartScale, 0.5f).SetEase(eng::Ease::OutBack).SetDelay(0.3f);
  };
  auto* rect = bg ? bg->object().GetComponent<eng::RectTransform>() : nullptr;
  if (!rect) return grow();
  eng::Ref<eng::RectTransform> panel = rect;
  eng::To([panel] { return panel ? panel->anchoredPosition.y : 30.f; },
          [panel](float y) {
            if (panel) panel->anchoredPosition.y = y;
          },
          30, time)
      .SetEase(ease)
      .SetTarget(&bg->object())
      .OnComplete(grow);
}

}  // namespace Road::UI
