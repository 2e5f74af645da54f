// CarouselController: what the car and road selection screens share: the cards laid out
// along x around the middle one (the selected index), the three layout profiles chosen by the
// screen's shape, one-place moves with their sound, and the end stops that only block input.
// Derived is the screen's controller (with its static currentLevel), Item its card type.
#pragma once

#include <string>
#include <vector>

#include "Scripts/CarSelect/CarouselItem.h"
#include "Scripts/Scenes/SceneManager.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/ScreenUtil.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"

namespace CarSelect {

template <class Derived, class Item>
class CarouselController : public eng::ComponentT<Derived, Scenes::SceneManager> {
 public:
  eng::Ref<eng::Transform> levelsParent;
  float lvlUpScale = 1, lvlDownScale = 0.8f, lvlDistanceBetween = 1080;
  float lvlUpScaleTablet = 1.3f, lvlDownScaleTablet = 1.1f, lvlDistanceBetweenTablet = 1180;
  float lvlUpScaleUltraWide = 1.3f, lvlDownScaleUltraWide = 1.1f,
        lvlDistanceBetweenUltraWide = 1180;
  float swipeAnimationTime = 0.8f;
  eng::AudioClipPtr audioLevelSwipe;
  std::vector<eng::Ref<Item>> levelsList;
  float koef = 1;
  bool isAnimated = false;

  // Brings the next card (index + 1) to the middle.
  void LevelsToLeft() {
    if (isAnimated) return;
    if (++Derived::currentLevel < Count()) return SetLevelsPosition();
    Derived::currentLevel = Count() - 1;
    BlockInputBriefly();
  }
  // Brings the previous card to the middle.
  void LevelsToRight() {
    if (isAnimated) return;
    if (--Derived::currentLevel >= 0) return SetLevelsPosition();
    Derived::currentLevel = 0;
    BlockInputBriefly();
  }
  void SetLevelsPosition() {
    isAnimated = true;
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(audioLevelSwipe, 1, 1);
    for (int i = 0; i < Count(); ++i) {
      if (Item* card = levelsList[i].get()) {
        card->SetPosition({SlotX(i), 0, 0}, true, swipeAnimationTime);
        card->SetScale(ScaleOf(i), true, swipeAnimationTime);
      }
    }
    ScheduleEnd();
  }
  void EndLevelsAnimation() { isAnimated = false; }
  // An alternative move of every card, kept for screens that want it; it guards nothing.
  void AnimateMove() {
    for (int i = 0; i < Count(); ++i) {
      if (Item* card = levelsList[i].get()) {
        eng::Ref<Item> ref = card;
        eng::To([ref] { return ref ? ref->LocalX() : 0.f; },
                [ref](float x) {
                  if (ref) ref->SetPosition({x, 0, 0}, false, 0);
                },
                SlotX(i), 0.8f)
            .SetEase(eng::Ease::OutBack)
            .SetTarget(&card->transform());
        const float s = ScaleOf(i) * koef;
        eng::DOScale(card->transform(), {s, s, 0}, 0.8f);
      }
    }
  }

  void VisitRefs(eng::RefVisitor& v) override {
    v(levelsParent);
    for (auto& card : levelsList) v(card);
  }

 protected:
  int Count() const { return static_cast<int>(levelsList.size()); }
  // Both products in single precision before the subtraction, as the layout was tuned.
  float SlotX(int i) const {
    const float d = lvlDistanceBetween;
    const float here = d * static_cast<float>(i);
    const float middle = d * static_cast<float>(Derived::currentLevel);
    return here - middle;
  }
  float ScaleOf(int i) const { return i == Derived::currentLevel ? lvlUpScale : lvlDownScale; }

  // The shape of the screen in pixels: a ratio of lengths in inches would divide by the dpi,
  // which a screen may report as 0 (the ratio is then not a number and picks no profile).
  void ChooseLayoutProfile() {
    const auto& screen = eng::Screen::Current();
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (aspect < 2.0f) {
      lvlUpScale = lvlUpScaleTablet;
      lvlDownScale = lvlDownScaleTablet;
      lvlDistanceBetween = lvlDistanceBetweenTablet;
    } else if (aspect > 2.4f) {
      lvlUpScale = lvlUpScaleUltraWide;
      lvlDownScale = lvlDownScaleUltraWide;
      lvlDistanceBetween = lvlDistanceBetweenUltraWide;
    }
  }
  void ClampCurrentLevel(int count) {
    if (Derived::currentLevel < 0 || Derived::currentLevel >= count) Derived::currentLevel = 0;
  }
  // Places a new card at its slot without animation and appends it.
  void AddCard(Item& card, int i) {
    card.SetPosition({SlotX(i), 0, 0}, false, 0);
    card.index = i;
    card.SetScale(ScaleOf(i), false, 0);
    levelsList.push_back(&card);
  }

 private:
  void BlockInputBriefly() {
    isAnimated = true;
    ScheduleEnd();
  }
  void ScheduleEnd() {
    this->Invoke("EndLevelsAnimation", 0.8f * swipeAnimationTime, [this] { EndLevelsAnimation(); });
  }
};

}  // namespace CarSelect
