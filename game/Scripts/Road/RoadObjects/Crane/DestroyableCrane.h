// DestroyableCrane: the breakable part of a crane. Touched by any part of the car it breaks
// once: its joints go and its two legs are pushed apart, turning the same way; a part of it
// landing on the ground sounds as loud as it lands hard (squared speed x 0.001, uncapped).
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Road::RoadObjects {

class DestroyableCrane : public eng::ComponentT<DestroyableCrane>, public eng::CollisionListener2D {
 public:
  std::vector<eng::Ref<eng::Joint2D>> jointsToDestroy;
  eng::Ref<eng::Rigidbody2D> leftLeg, rightLeg;
  eng::AudioClipPtr destroySound;
  eng::AudioClipPtr collisionGroundSound;
  float spreadForce = 0.5f;
  float spreadAngle = 0.5f;
  bool isDestroy = false;
  bool isEnable = true;

  static float GroundSoundVolume(eng::Vec2 relativeVelocity);
  void SetSpreadData(float force, float angle);
  void SetEnabled(bool enabled) { isEnable = enabled; }
  void DestroyJoints();
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace Road::RoadObjects
