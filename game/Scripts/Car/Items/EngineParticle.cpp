/*
 * Finds the effect's particle system and renderer at Awake and passes loop and sorting settings on
 * to them, ignoring whichever is missing.
 */
#include "Scripts/Car/Items/EngineParticle.h"

#include "engine/core/Object.h"

namespace Car::Items {

void EngineParticle::Awake() {
  particles = object().GetComponent<eng::ParticleSystem>();
  // Replaces the template's own loop setting, so SetLoop only lasts when called after Awake.
  if (particles) particles->looping = false;
  _particleSystemRenderer = object().GetComponent<eng::ParticleSystemRenderer>();
}

void EngineParticle::SetLoop(bool value) {
  if (particles) particles->looping = value;
}

void EngineParticle::SetSortOrder(const std::string& sLayerName, int sOrder) {
  if (!_particleSystemRenderer) return;
  _particleSystemRenderer->sortingLayerName = sLayerName;
  _particleSystemRenderer->sortingOrder = static_cast<int16_t>(sOrder);
}

}  // namespace Car::Items
