// Ball: takes livesCount knocks (a knock sound each) and bursts at the next one.
#pragma once

#include "Scripts/Road/RoadObjects/DestroyableObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace Road::RoadObjects {

class Ball : public eng::ComponentT<Ball, DestroyableObject> {
 public:
  static constexpr float kBurstDelay = 0.05f;

  eng::Ref<eng::ParticleSystem> particlesTemplate;
  int livesCount = 3;
  eng::AudioClipPtr explodeAudio;
  eng::AudioClipPtr touchAudio;

  void Explode() override;
  void VisitRefs(eng::RefVisitor& v) override { v(particlesTemplate); }
};

}  // namespace Road::RoadObjects
