/*
 * Keeps a screw's state in step with its image and answers closeness tests, which all reduce to
 * one distance check, except the part test, which asks the part's collider.
 */
#include "Scripts/Car/Items/Screw.h"

#include <cmath>

#include "Scripts/Car/Items/CarItem.h"
#include "Utils/NumberFormat.h"
#include "engine/core/Log.h"

namespace Car::Items {

void Screw::SetActive(bool value) {
  isActive = value;
  if (screwImage) screwImage->SetActive(value);
}

eng::Vec2 Screw::Position() const {
  return transform().position().xy();
}

float Screw::Distance(eng::Vec2 a, eng::Vec2 b) {
  // An offset of (0.3, 0.2) gives about 0.36, which is close; (0.3, 0.3) gives about 0.42, which
  // is not.
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

bool Screw::IsHitAnotherScrew(const Screw& screw) const {
  return Distance(Position(), screw.Position()) < kScrewThreshold;
}

bool Screw::IsHitAnotherActiveScrew(const Screw& screw) const {
  return screw.IsActive() && IsHitAnotherScrew(screw);
}

Screw* Screw::IsHitCarItemScrew(const CarItem& carItem) const {
  // List order decides, not distance: an earlier screw in range wins over a nearer later one.
  for (const auto& screw : carItem.screwsList)
    if (screw && IsHitAnotherScrew(*screw)) return screw.get();
  return nullptr;
}

bool Screw::IsHitCarItemActiveScrews(const CarItem& carItem) const {
  // Both ends must be fastened; the loop checks just the other screw, so this one is checked here.
  if (!IsActive()) return false;
  for (const auto& screw : carItem.screwsList)
    if (screw && IsHitAnotherActiveScrew(*screw)) return true;
  return false;
}

bool Screw::IsHitAnotherCarItem(const CarItem& carItem) const {
  return carItem.IsPointOnMe(Position());
}

bool Screw::IsCloseToPoint(eng::Vec2 pos) const {
  const float distance = Distance(Position(), pos);
  eng::Log::Info("screw distance " + Utils::DefaultFormat(distance));
  return distance < kScrewThreshold;
}

}  // namespace Car::Items
