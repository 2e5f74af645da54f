// Box: held out of the simulation for the scene's first 2 seconds (it neither falls nor can be
// hit), then a plain body; hit by the car it bursts into its particles.
#pragma once

#include "Scripts/Road/RoadObjects/DestroyableObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace Road::RoadObjects {

class Box : public eng::ComponentT<Box, DestroyableObject> {
 public:
  static constexpr float kHoldSeconds = 2, kBurstDelay = 0.04f;

  eng::Ref<eng::ParticleSystem> particlesTemplate;
  eng::AudioClipPtr explodeAudio;

  void Explode() override;
  void VisitRefs(eng::RefVisitor& v) override { v(particlesTemplate); }

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Road::RoadObjects
