// ParticleSystem: emits, moves and retires particles on its object; ParticleSystemRenderer on
// the same object draws them. Particles live in a pool of maxParticles made when the system
// is created (and again only if maxParticles changes), so emitting never allocates; when the
// pool is full, further particles are not emitted.
//
// Each frame, in the per-frame phase, the system advances by the scaled frame time: particles
// age, die at the end of their lifetime, fall by gravityModifier times 9.81 units/s² (world
// down, whatever the object's rotation) and move. While emitting, rateOverTime particles a
// second leave the object's origin, plus each burst's count when the cycle reaches its time
// (bursts at 0 <= time < duration, every cycle). A cycle lasts `duration` seconds; a looping
// system starts the next, one that does not stops emitting and stops playing once its last
// particle has died. Stop() ends emission the same way. Units: world units, seconds, degrees.
//
// Local simulation keeps particles in the object's space (they follow it); world simulation
// leaves them where they were emitted, and then scales their speed and size by the object's
// scale at emission. A non-zero randomSeed makes every play (from creation, or from Play()
// on a system not emitting) draw the same particles; 0 picks a different seed per system.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

struct FloatRange {
  float min = 0, max = 0;  // each particle draws uniformly from min..max
};

struct Burst {
  float time = 0;  // seconds into the cycle
  int count = 0;
};

enum class SimulationSpace { Local, World };

struct Particle {
  Vec3 position;  // in the simulation space
  Vec2 velocity;  // units per second, in the simulation space
  float age = 0, lifetime = 1;
  float size = 1;  // the start size; SizeAt applies size over life
};

class ParticleSystem : public ComponentT<ParticleSystem> {
 public:
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the object becomes active
  float rateOverTime = 10;
  std::vector<Burst> bursts;

  FloatRange startLifetime{5, 5};
  FloatRange startSpeed{5, 5};
  FloatRange startSize{1, 1};
  float direction = 90;  // degrees in the object's space; 90 is up
  float coneAngle = 25;  // particles leave within this many degrees either side of direction
  float gravityModifier = 0;
  float startSizeMultiplier = 1, endSizeMultiplier = 1;          // size over life, linear
  Color startColor = Color::White(), endColor = Color::White();  // colour over life, linear

  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  uint32_t randomSeed = 0;

  // Starts a cycle unless it is already emitting.
  void Play();
  void Stop();
  // Removes every particle now; emission goes on if it was on.
  void Clear();
  // Emits `count` particles now (as many as the pool has room for), playing or not.
  void Emit(int count);
  // What each frame does with its scaled frame time.
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return count_; }
  int capacity() const { return int(pool_.size()); }
  // The live particles, in no particular order; valid until the next call that changes them.
  std::span<const Particle> particles() const { return {pool_.data(), size_t(count_)}; }
  Color ColorAt(const Particle& p) const;
  float SizeAt(const Particle& p) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void EnsurePool();
  void AgeAndMove(float seconds);
  void RunEmission(float seconds);
  void EmitBursts(float from, float to);
  void Spawn(Particle& p);
  float Random01();
  float Draw(FloatRange range) { return Lerp(range.min, range.max, Random01()); }

  std::vector<Particle> pool_;  // the first count_ are alive
  int count_ = 0;
  float cycleTime_ = 0;
  float pendingEmission_ = 0;  // fractions of a particle carried between frames
  bool playing_ = false, emitting_ = false;
  uint32_t random_ = 0;
};

}  // namespace eng
