// Screw: one screw point of a part. It is loose or fastened (the screw image shows exactly
// when fastened) and answers the distance tests that decide which parts hold together: two
// screws, or a screw and a point, are close when their x-y distance is strictly below 0.4.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Car::Items {

class CarItem;

class Screw : public eng::ComponentT<Screw> {
 public:
  static constexpr float kScrewThreshold = 0.4f;

  eng::Ref<eng::Object> screwImage;
  bool isActive = false;
  bool isChecked = false;  // for the road's walk over joined parts

  bool IsActive() const { return isActive; }
  void SetActive(bool value);
  void Activate() { SetActive(true); }
  void Deactivate() { SetActive(false); }

  bool IsHitAnotherScrew(const Screw& screw) const;
  // Only the other screw's state counts.
  bool IsHitAnotherActiveScrew(const Screw& screw) const;
  // The first screw of the part's list close to this one, whatever its state; none if none.
  Screw* IsHitCarItemScrew(const CarItem& carItem) const;
  // False while this screw is loose; else whether a fastened screw of the part is close.
  bool IsHitCarItemActiveScrews(const CarItem& carItem) const;
  bool IsHitAnotherCarItem(const CarItem& carItem) const;
  bool IsCloseToPoint(eng::Vec2 pos) const;

  eng::Vec2 Position() const;
  static float Distance(eng::Vec2 a, eng::Vec2 b);

  void VisitRefs(eng::RefVisitor& visit) override { visit(screwImage); }
};

}  // namespace Car::Items
