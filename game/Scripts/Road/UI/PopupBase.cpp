#include "Scripts/Road/UI/PopupBase.h"

#include <algorithm>

#include "Scenes/SceneNames.h"
#include "Utils/Managers/LevelManager.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Road::UI {
namespace {

constexpr float kRestY = 30;   // where the panel comes to rest, above the middle
constexpr float kMargin = 24;  // kept at least between the panel and the screen's top and bottom

// The panel's resting y: kRestY, or lower where a short screen would leave no margin over it;
// a screen shorter than the panel and both margins shrinks it to fit.
float FitPanel(eng::RectTransform& panel) {
  const eng::Canvas* canvas = panel.canvas();
  if (!canvas) return kRestY;
  const float room = canvas->size().y / 2 - kMargin, half = panel.sizeDelta.y / 2;
  const float scale = half > room ? room / half : 1;
  panel.transform().SetLocalScale({scale, scale, 1});
  return std::clamp(room - half * scale, 0.f, kRestY);
}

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
  const float restY = FitPanel(*rect);
  eng::To([panel, restY] { return panel ? panel->anchoredPosition.y : restY; },
          [panel](float y) {
            if (panel) panel->anchoredPosition.y = y;
          },
          restY, time)
      .SetEase(ease)
      .SetTarget(&bg->object())
      .OnComplete(grow);
}

}  // namespace Road::UI
