/*
 * Collects road items that touch the trigger and plays a matching particle effect where each one
 * was. A touch adds fuel if needed, marks the item, lets it react, then plays the effect. Effects
 * are reused from one queue per item type, ordered by when they were last started.
 */
#include "Scripts/Car/ItemsCollector.h"

#include "Scripts/Car/RaceCar.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"

namespace Car {

using Road::Collectables::CollectableItem;

void ItemsCollector::VisitRefs(eng::RefVisitor& v) {
  v(coinEffect);
  v(coinEffect_silver);
  v(fuelEffect);
  v(effectsContainer);
  v(collider2D);
  for (auto* pool : {&_coinEffects, &_coinEffects_silver, &_fuelEffects})
    for (auto& e : *pool) v(e);
}

void ItemsCollector::Awake() {
  if (auto* circle = object().GetComponent<eng::CircleCollider2D>()) {
    collider2D = circle;
    circle->isTrigger = true;
  }
}

void ItemsCollector::OnTriggerEnter2D(eng::Collider2D& other) {
  auto* item = other.object().GetComponent<CollectableItem>();
  // One item can cause several trigger events; the mark set below makes it count once.
  if (!item || item->isCollected) return;
  switch (item->type) {
    case ItemType::Coin:
    case ItemType::CoinSilver:
      break;
    case ItemType::Fuel:
      if (RaceCar::Instance) RaceCar::Instance->AddFuel(item->valueFloat);
      break;
    default:
      eng::Log::Error("Collectable type out of range: " + std::to_string(int(item->type)));
      return;
  }
  item->isCollected = true;
  // Indexed by the item type's value; the switch has already returned for types without a name
  // here.
  static const char* const kNames[] = {"", "coin", "fuel", "silver coin"};
  eng::Log::Info(std::string("Collected ") + kNames[int(item->type)]);
  // Position and type are read first, since OnCollect may change or remove the item.
  const eng::Vec3 at = item->transform().position();
  const ItemType type = item->type;
  item->OnCollect();
  PlayEffect(type, at);
}

void ItemsCollector::PlayEffect(ItemType effectType, eng::Vec3 position) {
  eng::Ref<eng::ParticleSystem>* templ = nullptr;
  std::deque<eng::Ref<eng::ParticleSystem>>* pool = nullptr;
  switch (effectType) {
    case ItemType::Coin:
      templ = &coinEffect, pool = &_coinEffects;
      break;
    case ItemType::CoinSilver:
      templ = &coinEffect_silver, pool = &_coinEffects_silver;
      break;
    case ItemType::Fuel:
      templ = &fuelEffect, pool = &_fuelEffects;
      break;
    default:
      eng::Log::Error("effectType out of range: " + std::to_string(int(effectType)));
      return;
  }
  while (!pool->empty() && !pool->front()) pool->pop_front();  // destroyed with its scene
  eng::ParticleSystem* effect = nullptr;
  // The front effect was started longest ago, so if it still plays, a new copy is made rather than
  // searching further. Three quick coins can thus leave three pooled effects, which later coins
  // reuse.
  if (pool->empty() || pool->front()->isPlaying()) {
    if (!*templ) return;
    eng::Object* copy = world().Instantiate(templ->get()->object(), effectsContainer.get());
    copy->transform().SetPosition(position);
    copy->transform().SetEulerZ(0);
    copy->SetActive(true);
    effect = copy->GetComponent<eng::ParticleSystem>();
  } else {
    effect = pool->front().get();
    pool->pop_front();
    effect->object().SetActive(true);
    effect->transform().SetPosition(position);
  }
  if (!effect) return;
  effect->Play();
  // Goes to the back, whether new or reused, which keeps the longest-started effect in front.
  pool->emplace_back(effect);
}

}  // namespace Car
