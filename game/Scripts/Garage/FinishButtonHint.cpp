/*
 * Walks outward from the driver figure along fastened screws, counts the bodies and wheels it
 * reaches, and adds or removes a BreathAnimation on the target to match. The hint keeps no on/off
 * flag: the component's presence is the state.
 */
#include "Scripts/Garage/FinishButtonHint.h"

#include <vector>

#include "Utils/Buttons/BreathAnimation.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace Garage {

using Car::Items::CarItem;

namespace {

bool Joined(const CarItem& a, const CarItem& b) {
  for (const auto& s : a.screwsList)
    if (s && s->IsHitCarItemActiveScrews(b)) return true;
  return false;
}

}  // namespace

bool FinishButtonHint::CarLooksDrivable() const {
  if (!carObject || !carObject->dummy || !carObject->dummy->carItem) return false;
  std::vector<CarItem*> parts = carObject->GetAllCarItems(false);
  // The search starts at the figure, so parts joined only to each other are not counted.
  std::vector<CarItem*> reached{carObject->dummy->carItem.get()};
  std::vector<bool> taken(parts.size(), false);
  int bodies = 0, wheels = 0;
  // Indexed because reached grows inside the loop; taken lets each part in once, so rings of parts
  // end.
  for (size_t next = 0; next < reached.size(); ++next) {
    for (size_t i = 0; i < parts.size(); ++i) {
      if (taken[i] || !Joined(*reached[next], *parts[i])) continue;
      taken[i] = true;
      reached.push_back(parts[i]);
      // A part without itemData adds to neither count but still links to parts beyond it.
      if (!parts[i]->itemData) continue;
      bodies += parts[i]->itemData->type == CarItemType::Body;
      wheels += parts[i]->itemData->type == CarItemType::Wheel;
    }
  }
  return bodies >= minBodies && wheels >= minWheels;
}

bool FinishButtonHint::IsBreathing() const {
  return target && target->GetComponent<Utils::Buttons::BreathAnimation>() != nullptr;
}

void FinishButtonHint::Update() {
  sinceCheck_ += eng::Time::deltaTime();
  if (sinceCheck_ < checkInterval) return;
  sinceCheck_ = 0;
  SetBreathing(CarLooksDrivable());
}

void FinishButtonHint::SetBreathing(bool on) {
  if (!target || on == IsBreathing()) return;
  eng::Transform& t = target->transform();
  if (on) {
    // Saved before the animation starts, so stopping mid-breath restores the resting size.
    restScale_ = t.localScale();
    restKnown_ = true;
    auto* breath = target->AddComponent<Utils::Buttons::BreathAnimation>();
    breath->AnimMaxScale = maxScale;
    breath->AnimUpTime = upSeconds;
    breath->AnimDownTime = downSeconds;
    return;
  }
  world().DestroyImmediate(target->GetComponent<Utils::Buttons::BreathAnimation>());
  if (restKnown_) t.SetLocalScale(restScale_);
}

}  // namespace Garage
