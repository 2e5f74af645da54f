/*
 * Breaks road objects that are hit and plays their particle bursts. The plain object goes at once,
 * while Ball and Box set isDestroying and leave the burst and their own removal to a delayed call.
 * That call holds a reference and tests it first, since the object may be gone by then. The burst
 * is a separate copy, so it outlives the object it came from.
 */
#include "Scripts/Road/RoadObjects/Ball.h"
#include "Scripts/Road/RoadObjects/Box.h"
#include "Scripts/Road/RoadObjects/Burst.h"
#include "Utils/InvokeUtility.h"
#include "Utils/Managers/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Road::RoadObjects {
namespace {

void PlaySound(const eng::AudioClipPtr& clip, float volume) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(clip, volume, 1);
}

// Removes a finished burst, so that broken objects leave nothing behind.
class BurstReaper : public eng::ComponentT<BurstReaper> {
 protected:
  void Update() override {
    auto* p = object().GetComponent<eng::ParticleSystem>();
    // Both tests are needed: an effect can stop playing while its last particles still live, or be
    // playing with none out yet. A copy without a particle system goes at its first update.
    if (!p || (!p->isPlaying() && p->particleCount() == 0)) world().Destroy(&object());
  }
};

}  // namespace

eng::ParticleSystem* PlayBurst(eng::ParticleSystem* particlesTemplate, eng::Vec3 at) {
  if (!particlesTemplate) return nullptr;
  eng::World& world = particlesTemplate->world();
  eng::Object* copy = world.Instantiate(particlesTemplate->object(), nullptr);
  copy->transform().SetPosition(at);
  copy->transform().SetEulerZ(0);
  // Switched on explicitly, so that a template kept inactive still gives a visible burst.
  copy->SetActive(true);
  copy->AddComponent<BurstReaper>();
  auto* effect = copy->GetComponent<eng::ParticleSystem>();
  if (effect) effect->Play();
  return effect;
}

void DestroyableObject::GiveKick(eng::Vec2 velocity) {
  if (auto* body = object().GetComponent<eng::Rigidbody2D>())
    body->AddRelativeForce(velocity * 0.5f, eng::ForceMode2D::Impulse);
}

void DestroyableObject::Explode() {
  if (isDestroying) return;
  isDestroying = true;
  world().DestroyImmediate(&object());
}

void Ball::Explode() {
  if (isDestroying) return;
  // With livesCount 3, three hits leave 2, 1 and 0 and play the knock; the fourth makes it -1 and
  // bursts the ball.
  if (--livesCount >= 0) {
    eng::Log::Info("Ball knocked, lives " + std::to_string(livesCount));
    return PlaySound(touchAudio, 0.8f);
  }
  isDestroying = true;
  eng::Log::Info("Ball burst");
  PlaySound(explodeAudio, 0.8f);
  eng::Ref<Ball> self = this;
  Utils::InvokeUtility::Invoke(
      this,
      [self] {
        if (!self) return;
        PlayBurst(self->particlesTemplate.get(), self->transform().position());
        self->world().Destroy(&self->object());
      },
      kBurstDelay);
}

void Box::Awake() {
  if (auto* body = object().GetComponent<eng::Rigidbody2D>()) body->SetSimulated(false);
}

void Box::Start() {
  eng::Ref<Box> self = this;
  Utils::InvokeUtility::Invoke(
      this,
      [self] {
        if (!self) return;
        if (auto* body = self->object().GetComponent<eng::Rigidbody2D>()) body->SetSimulated(true);
      },
      kHoldSeconds);
}

void Box::Explode() {
  if (isDestroying) return;
  isDestroying = true;
  eng::Log::Info("Box burst");
  eng::Ref<Box> self = this;
  Utils::InvokeUtility::Invoke(
      this,
      [self] {
        if (!self) return;
        PlaySound(self->explodeAudio, 0.7f);
        eng::ParticleSystem* burst =
            PlayBurst(self->particlesTemplate.get(), self->transform().position());
        auto* sprite = self->object().GetComponent<eng::SpriteRenderer>();
        auto* look = burst ? burst->object().GetComponent<eng::ParticleSystemRenderer>() : nullptr;
        // The burst takes over the box's sorting layer and order, so it is drawn at the box's
        // depth and not at the template's.
        if (sprite && look) {
          look->sortingLayerName = sprite->sortingLayerName;
          look->sortingOrder = sprite->sortingOrder;
        }
        self->world().Destroy(&self->object());
      },
      kBurstDelay);
}

}  // namespace Road::RoadObjects
