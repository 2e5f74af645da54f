/*
 * Steps a pool of particles by the scaled frame time. Simulate first ages and moves the live
 * particles, then runs emission, so a particle emitted in a step starts at age 0 and first moves
 * in the next one. The live particles fill the front of pool_ up to count_, and Emit, AgeAndMove
 * and particles() all rely on that packing.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
namespace {

constexpr float kGravity = 9.81f;
// A cycle cannot be shorter than this, so a looping system of duration 0 cannot spin.
constexpr float kShortestCycle = 1e-3f;

uint32_t FreshSeed() {
  static uint32_t counter = 0x9e3779b9u;
  counter += 0x6d2b79f5u;
  return counter;
}

}  // namespace

void ParticleSystem::Awake() {
  EnsurePool();
  random_ = randomSeed ? randomSeed : FreshSeed();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  Simulate(world().deltaTime());
}

// A smaller maxParticles drops the particles past the new end; a negative one counts as 0.
void ParticleSystem::EnsurePool() {
  size_t size = size_t(std::max(maxParticles, 0));
  if (pool_.size() == size) return;
  pool_.resize(size);
  pool_.shrink_to_fit();
  count_ = std::min(count_, int(size));
}

void ParticleSystem::Play() {
  EnsurePool();
  if (!emitting_) {
    cycleTime_ = 0;
    pendingEmission_ = 0;
    if (randomSeed) random_ = randomSeed;  // every play of a seeded system is the same
  }
  playing_ = emitting_ = true;
}

void ParticleSystem::Stop() {
  emitting_ = false;
  playing_ = count_ > 0;
}

void ParticleSystem::Clear() {
  count_ = 0;
  playing_ = emitting_;
}

void ParticleSystem::Emit(int count) {
  EnsurePool();
  for (int i = 0; i < count && count_ < int(pool_.size()); ++i) Spawn(pool_[count_++]);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  EnsurePool();
  AgeAndMove(seconds);
  if (emitting_) RunEmission(seconds);
  if (!emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::AgeAndMove(float seconds) {
  Vec2 gravity{0, -kGravity * gravityModifier};
  // Velocities are in the object's space here, so world-down gravity is turned and scaled into it;
  // under a scale of 2 the local pull is halved.
  if (simulationSpace == SimulationSpace::Local)
    gravity = transform().localToWorld().Inverse().ApplyVector(gravity);
  for (int i = 0; i < count_;) {
    Particle& p = pool_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // i stays put, because the particle moved into this slot has not been aged yet.
      p = pool_[--count_];  // the last one takes the dead one's place
      continue;
    }
    p.velocity += gravity * seconds;
    p.position += Vec3(p.velocity * seconds);
    ++i;
  }
}

void ParticleSystem::RunEmission(float seconds) {
  const float cycle = std::max(duration, kShortestCycle);
  float remaining = seconds;
  while (emitting_ && remaining > 0) {
    // A step stops at the cycle's end: with duration 5, cycleTime_ 4.75 and 0.5 s to go, bursts in
    // 4.75..5 are tested first, then those in 0..0.25 of the next cycle.
    float step = std::min(remaining, cycle - cycleTime_);
    EmitBursts(cycleTime_, cycleTime_ + step);
    pendingEmission_ += std::max(rateOverTime, 0.f) * step;
    int due = int(pendingEmission_);
    // At 10 a second, a 0.25 s step makes 2.5 due: 2 leave and 0.5 is carried. Particles a full
    // pool refuses are not carried.
    pendingEmission_ -= float(due);
    Emit(due);
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ < cycle && step > 0) continue;
    cycleTime_ = 0;
    if (!looping) emitting_ = false;
  }
}

// The range is half open, so a burst on the boundary between two steps fires once.
void ParticleSystem::EmitBursts(float from, float to) {
  for (const Burst& burst : bursts)
    if (burst.time >= from && burst.time < to) Emit(burst.count);
}

void ParticleSystem::Spawn(Particle& p) {
  // Angle, speed, lifetime and size are drawn in this order; another order would change what a
  // seed produces.
  float angle = (direction + Lerp(-coneAngle, coneAngle, Random01())) * kDegToRad;
  Vec2 velocity = Vec2{std::cos(angle), std::sin(angle)} * Draw(startSpeed);
  p = Particle{};
  p.lifetime = Draw(startLifetime);
  p.size = Draw(startSize);
  if (simulationSpace == SimulationSpace::World) {
    Affine toWorld = transform().localToWorld();
    p.position = transform().position();
    p.velocity = toWorld.ApplyVector(velocity);
    p.size *= std::abs(transform().lossyScale().x);
  } else {
    p.velocity = velocity;
  }
}

float ParticleSystem::Random01() {
  // xorshift32: small, fast and the same on every platform, which seeded tests rely on.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return float(random_ >> 8) * (1.f / 16777216.f);
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
  return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
          Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
}

float ParticleSystem::SizeAt(const Particle& p) const {
  float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
  return p.size * Lerp(startSizeMultiplier, endSizeMultiplier, t);
}

}  // namespace eng
