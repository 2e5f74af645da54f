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

void PopupBase::AnimateEntry(eng::Transform* bg, std::vector<eng::Transform*> buttons,
                             eng::Ease ease, float time) {
  std::vector<std::pair<eng::Ref<eng::Transform>, eng::Vec3>> grown;
  for (eng::Transform* b : buttons)
    if (b) {
      grown.emplace_back(b, b->localScale());
      b->SetLocalScale({0, 0, 0});
    }
  auto grow = [grown] {
    float delay = 0;
    for (const auto& [button, scale] : grown) {
      if (button)
        eng::DOScale(*button.get(), scale, 0.5f).SetEase(eng::Ease::OutBack).SetDelay(delay);
      delay += 0.3f;
    }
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
