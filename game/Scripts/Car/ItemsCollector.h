// ItemsCollector: on the car, with a circle collider on its own object (made a trigger). What
// collectable it touches is taken: a can refills the tank, the item plays its sound and goes,
// and the kind's sparkle plays where it was. Sparkles come from one pool per kind that grows
// only to the number playing at once; a finished one is reused, so taking a coin allocates
// nothing once the pool holds enough.
#pragma once

#include <deque>

#include "Scripts/Road/Collectables/CollectableItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace Car {

class ItemsCollector : public eng::ComponentT<ItemsCollector>, public eng::CollisionListener2D {
 public:
  using ItemType = Road::Collectables::CollectableItemType;

  // Templates: inactive objects whose ParticleSystem plays once.
  eng::Ref<eng::ParticleSystem> coinEffect, coinEffect_silver, fuelEffect;
  eng::Ref<eng::Transform> effectsContainer;
  eng::Ref<eng::Collider2D> collider2D;
  std::deque<eng::Ref<eng::ParticleSystem>> _coinEffects, _coinEffects_silver, _fuelEffects;

  void PlayEffect(ItemType effectType, eng::Vec3 position);
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void VisitRefs(eng::RefVisitor& v) override;

 protected:
  void Awake() override;
};

}  // namespace Car
