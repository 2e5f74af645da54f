// EngineParticle: the root of a particle effect template. A fresh effect plays once; the part
// that shows it may switch looping on and draws it just above itself.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Car::Items {

class EngineParticle : public eng::ComponentT<EngineParticle> {
 public:
  eng::Ref<eng::ParticleSystem> particles;
  eng::Ref<eng::ParticleSystemRenderer> _particleSystemRenderer;

  void SetLoop(bool value);
  void SetSortOrder(const std::string& sLayerName, int sOrder);

  void VisitRefs(eng::RefVisitor& visit) override {
    visit(particles);
    visit(_particleSystemRenderer);
  }

 protected:
  void Awake() override;
};

}  // namespace Car::Items
