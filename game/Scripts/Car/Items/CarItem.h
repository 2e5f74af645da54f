// CarItem: one part on a car (also a parts-table card and the driver figure). It knows its
// catalogue record, collider, sprite and drawing order, its screw points, its optional
// skeletal animation and particle effects, and a short busy flag set after a drop.
//
// Screw order is the hierarchy order of the Screw components under `screwsTransform`; saved
// screw states apply by index. States beyond the screw list are ignored (logged once).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Car/Items/ParticlesParent.h"
#include "Scripts/Car/Items/Screw.h"
#include "Scripts/Catalogue/CarItemSO.h"
#include "Scripts/Skeleton/SkeletonController.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Car::Items {

class CarItem : public eng::ComponentT<CarItem> {
 public:
  eng::Ref<eng::Transform> screwsTransform;  // none without screws and after DeleteScrews
  std::shared_ptr<const CarItemSO> itemData;
  std::vector<eng::Ref<Screw>> screwsList;
  eng::Ref<eng::Collider2D> _collider2D;
  CarItemData::Screws _screwDatas;  // none for a part not built from a record
  eng::Ref<eng::SpriteRenderer> _spriteRenderer;
  eng::Ref<SkeletonController> skeletonController;
  bool hasSkeletonController = false;
  eng::Ref<ParticlesParent> _particlesParent;
  bool _isParticleParentNotNull = false;
  // Set by the road's car assembly; RoadCarItem does not exist yet, so any component fits.
  eng::Ref<eng::Component> roadCarItem;
  bool isBusy = false;

  int GetSortOrder() const;
  void SetSortOrder(int sortOrder);
  void UpdateSkeletonSortOrder();
  void SetScrewsSortOrder(int sortOrder);

  void InitScrews();
  void SetScrewData(CarItemData::Screws itemDataScrews);
  void DeactivateAllScrews();
  void DeleteScrews();

  bool IsPointOnMe(eng::Vec2 point) const;

  void DisableSkeleton();
  void PlaySkeletonAnimation(bool isLoop);
  void PlayEngineSkeleton();

  void PlayParticleEffect(bool isLoop, float scale);
  void RemoveParticles();

  void SetBusy(float timeToUnBusy);
  bool GetBusy() const { return isBusy; }

  bool IsEngine() const { return itemData && itemData->type == CarItemType::Engine; }
  void VisitRefs(eng::RefVisitor& visit) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FindCollider();
  void ShareSortingWithChildren();

  bool extraStatesReported_ = false;
};

}  // namespace Car::Items
