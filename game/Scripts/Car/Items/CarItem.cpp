/*
 * Runs one car part: at Awake it looks up its renderer, skeleton, particle parent and collider,
 * and the later calls work through those cached references. Screws are set up separately, from
 * Start and again whenever a saved record arrives, so either order ends in the same state. The
 * sprite renderer is the source of the drawing order, which is passed on to the skeleton and to
 * new particle effects. Optional pieces may be absent or destroyed later, so methods test them and
 * quietly do nothing.
 */
#include "Scripts/Car/Items/CarItem.h"

#include "Scripts/Car/Items/EngineParticle.h"
#include "Utils/InvokeUtility.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SortingGroup.h"

namespace Car::Items {

void CarItem::VisitRefs(eng::RefVisitor& visit) {
  visit(screwsTransform);
  for (auto& screw : screwsList) visit(screw);
  visit(_collider2D);
  visit(_spriteRenderer);
  visit(skeletonController);
  visit(_particlesParent);
  visit(roadCarItem);
}

void CarItem::Awake() {
  _spriteRenderer = object().GetComponent<eng::SpriteRenderer>();
  skeletonController = object().GetComponentInChildren<SkeletonController>();
  hasSkeletonController = static_cast<bool>(skeletonController);
  // Needs both the renderer and the skeleton flag set above; before them it would return without
  // effect.
  UpdateSkeletonSortOrder();
  _particlesParent = object().GetComponentInChildren<ParticlesParent>();
  _isParticleParentNotNull = static_cast<bool>(_particlesParent);
  FindCollider();
  ShareSortingWithChildren();
}

void CarItem::Start() {
  InitScrews();
}

void CarItem::FindCollider() {
  eng::Object& o = object();
  // The first match wins: polygon, then box, then circle. With none of them the reference stays
  // null and IsPointOnMe answers false.
  if (auto* polygon = o.GetComponent<eng::PolygonCollider2D>())
    _collider2D = polygon;
  else if (auto* box = o.GetComponent<eng::BoxCollider2D>())
    _collider2D = box;
  else if (auto* circle = o.GetComponent<eng::CircleCollider2D>())
    _collider2D = circle;
  else
    eng::Log::Error("CarItem " + o.name() + " needs Collider2D");
}

void CarItem::ShareSortingWithChildren() {
  eng::SpriteRenderer* own = _spriteRenderer.get();
  if (!own) return;
  // Runs once, from Awake, so a later SetSortOrder reaches only the part's own renderer and the
  // skeleton.
  for (auto* renderer : object().GetComponentsInChildren<eng::SpriteRenderer>()) {
    renderer->sortingLayerName = own->sortingLayerName;
    renderer->sortingOrder = own->sortingOrder;
  }
}

int CarItem::GetSortOrder() const {
  return _spriteRenderer ? _spriteRenderer->sortingOrder : 0;
}

void CarItem::SetSortOrder(int sortOrder) {
  if (_spriteRenderer) _spriteRenderer->sortingOrder = static_cast<int16_t>(sortOrder);
  UpdateSkeletonSortOrder();
}

void CarItem::UpdateSkeletonSortOrder() {
  if (!hasSkeletonController || !skeletonController || !_spriteRenderer) return;
  skeletonController->SetSortingOrder(_spriteRenderer->sortingLayerName,
                                      _spriteRenderer->sortingOrder);
}

void CarItem::SetScrewsSortOrder(int sortOrder) {
  if (!screwsTransform) return;
  auto* group = screwsTransform->object().GetComponent<eng::SortingGroup>();
  if (!group) return;
  group->SetEnabled(true);
  group->sortingOrder = static_cast<int16_t>(sortOrder);
}

void CarItem::InitScrews() {
  if (!screwsTransform) return;
  // This method can run more than once, and without the clear each screw would be listed again and
  // the state indexes would no longer match.
  screwsList.clear();
  for (Screw* screw : screwsTransform->object().GetComponentsInChildren<Screw>()) {
    screwsList.emplace_back(screw);
    screw->SetActive(false);
  }
  // Without a record the screws all stay loose, as the loop above left them.
  if (!_screwDatas) return;
  const size_t count = _screwDatas->size();
  // With 3 screws and 5 saved states the warning reports 2 ignored. The flag keeps a repeated run
  // over the same record from logging it again.
  if (count > screwsList.size() && !extraStatesReported_) {
    extraStatesReported_ = true;
    eng::Log::Warning("CarItem " + object().name() + " has " + std::to_string(screwsList.size()) +
                      " screws; ignoring " + std::to_string(count - screwsList.size()) +
                      " saved screw states");
  }
  // Stops at the shorter list: with 4 screws and 2 states the last two stay loose. A null state
  // also counts as loose.
  for (size_t i = 0; i < count && i < screwsList.size(); ++i) {
    const auto& state = (*_screwDatas)[i];
    if (screwsList[i]) screwsList[i]->SetActive(state && state->isActive);
  }
}

void CarItem::SetScrewData(CarItemData::Screws itemDataScrews) {
  _screwDatas = std::move(itemDataScrews);
  // A new record may have its own surplus, so it may warn once more.
  extraStatesReported_ = false;
  InitScrews();
}

void CarItem::DeactivateAllScrews() {
  for (auto& screw : screwsList)
    if (screw) screw->SetActive(false);
}

void CarItem::DeleteScrews() {
  if (screwsTransform) world().DestroyImmediate(&screwsTransform->object());
  // From here InitScrews returns early and leaves the old list in place; its entries are tested
  // one by one wherever it is walked.
  screwsTransform = nullptr;
}

bool CarItem::IsPointOnMe(eng::Vec2 point) const {
  return _collider2D && _collider2D->OverlapPoint(point);
}

void CarItem::DisableSkeleton() {
  if (_spriteRenderer) _spriteRenderer->SetEnabled(true);
  if (!hasSkeletonController) return;
  if (skeletonController) skeletonController->object().SetActive(false);
  // The reference may still resolve to the deactivated object, so this flag is what stops later
  // animation and sorting calls.
  hasSkeletonController = false;
}

void CarItem::PlaySkeletonAnimation(bool isLoop) {
  if (!hasSkeletonController || !skeletonController) return;
  // An engine loops whatever the caller asks; other parts follow isLoop.
  skeletonController->PlayIdleAnimation(IsEngine() || isLoop);
}

void CarItem::PlayEngineSkeleton() {
  if (hasSkeletonController && skeletonController && IsEngine())
    skeletonController->PlayIdleAnimation(true);
}

void CarItem::PlayParticleEffect(bool isLoop, float scale) {
  if (!_isParticleParentNotNull || !_particlesParent || !itemData) return;
  eng::Object* effectTemplate = itemData->particleTemplate.get();
  if (!effectTemplate) return;
  eng::Object* effect = world().Instantiate(*effectTemplate, &_particlesParent->transform());
  effect->transform().SetLocalPosition({0, 0, 0});
  effect->transform().SetLocalScale({scale, scale, scale});
  if (auto* particle = effect->GetComponent<EngineParticle>()) {
    particle->SetLoop(isLoop);
    const std::string layer = _spriteRenderer ? _spriteRenderer->sortingLayerName : "Default";
    // One above the part, so an effect on a part at order 5 draws at 6.
    particle->SetSortOrder(layer, GetSortOrder() + 1);
  }
}

void CarItem::RemoveParticles() {
  if (!_particlesParent) return;
  world().Destroy(&_particlesParent->object());
  // Destruction waits for the end of the frame; clearing the reference now keeps
  // PlayParticleEffect from adding effects to a doomed parent.
  _particlesParent = nullptr;
  _isParticleParentNotNull = false;
}

void CarItem::SetBusy(float timeToUnBusy) {
  isBusy = true;
  // Captures a reference instead of the bare pointer, because the part may be destroyed before the
  // delay runs out.
  Utils::InvokeUtility::Invoke(
      this,
      [self = eng::Ref<CarItem>(this)] {
        if (self) self->isBusy = false;
      },
      timeToUnBusy);
}

}  // namespace Car::Items
