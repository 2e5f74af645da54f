/*
 * Tests the particle simulation by stepping a world and looking at the live particles, without
 * drawing anything. The fixture creates systems that emit nothing by themselves, so each test
 * turns on just the rate, burst or manual Emit it needs. Replaced global new and delete operators
 * count allocations for the whole program; one test reads that counter before and after a burst.
 * Most expected numbers follow from rate, lifetime and elapsed time.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/World.h"

// Counts every allocation in this test program, so that a test can show that emitting a
// burst allocates nothing.
namespace {
// The test framework and the setup code allocate too, so only the difference between two readings
// means anything.
int g_allocations = 0;
}
void* operator new(std::size_t size) {
  ++g_allocations;
  // malloc may return null for a size of 0, but new must return a real pointer, so one byte is
  // requested instead.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Every form of new must come from the same heap as these deletes (the sorting in the
// renderer asks for nothrow buffers).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  // This form reports failure by returning null, where the plain one throws.
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
  // Forwarding counts an array allocation once; another increment here would count it twice.
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using eng::Burst;
using eng::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystemTest() { smoke = MakeSystem("smoke"); }

  // A system that does nothing until the test sets it up and plays it.
  ParticleSystem* MakeSystem(const char* name, uint32_t seed = 7) {
    auto* obj = world.CreateObject(name);
    // Settings are made while the object is inactive, so that nothing starts with the defaults.
    // With rate 0, a lifetime of exactly 1 second and no speed, a particle appears only on request
    // and stays where it was emitted.
    obj->SetActive(false);
    auto* system = obj->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->randomSeed = seed;
    system->rateOverTime = 0;
    system->startLifetime = {1, 1};
    system->startSpeed = {0, 0};
    obj->SetActive(true);
    return system;
  }

  void StepFor(float seconds, float frame = 0.02f) {
    // Rounding matters because a float quotient can land just below the whole number: 0.46 / 0.02
    // must give 23 frames, and cutting off the fraction could give 22.
    for (int n = int(std::lround(seconds / frame)); n > 0; --n) world.Step(frame);
  }

  eng::World world;
  ParticleSystem* smoke;
};

TEST_F(ParticleSystemTest, AnEngineSmokePuffEmitsAtItsRateAndKeepsGoing) {
  smoke->rateOverTime = 10;
  smoke->startLifetime = {1, 1};
  smoke->startSpeed = {0.5f, 1};
  smoke->direction = 90;
  smoke->Play();

  StepFor(3);

  EXPECT_TRUE(smoke->isPlaying());
  // Ten particles a second, each living one second, level off at 10. The tolerance of 1 covers the
  // frame in which one is born or dies.
  EXPECT_NEAR(smoke->particleCount(), 10, 1) << "one second of particles is alive at a time";
  for (const eng::Particle& p : smoke->particles()) EXPECT_GT(p.position.y, 0) << "smoke rises";
}

TEST_F(ParticleSystemTest, ABurstFillsThePoolWithoutAllocating) {
  struct Case {
    int burst, expected;
  };
  // The first burst fits into the pool of 500; the second asks for 800 and is cut to 500.
  for (Case c : {Case{300, 300}, Case{800, 500}}) {
    smoke->Clear();
    smoke->Stop();
    smoke->maxParticles = 500;
    smoke->bursts = {Burst{0, c.burst}};
    smoke->Play();
    // The pointer is taken after Play, when setup is over. If it is still the same after the
    // burst, the particles were stored without moving the pool.
    const eng::Particle* pool = smoke->particles().data();

    // Only Simulate is measured; assigning the bursts and starting the system may allocate.
    int before = g_allocations;
    smoke->Simulate(0.01f);
    int allocations = g_allocations - before;

    EXPECT_EQ(smoke->particleCount(), c.expected);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(smoke->particles().data(), pool) << "the pool never moves";
    EXPECT_EQ(smoke->capacity(), 500);
  }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  smoke->startLifetime = {0.5f, 0.5f};
  smoke->Play();
  smoke->Emit(5);

  // 23 frames make 0.46 s, just short of the lifetime of 0.5 s. Three more make 0.52 s, just past
  // it.
  StepFor(0.46f);
  EXPECT_EQ(smoke->particleCount(), 5);
  StepFor(0.06f);
  EXPECT_EQ(smoke->particleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingDecidesWhetherEmissionEndsAfterTheDuration) {
  struct Case {
    bool looping;
    int aliveAtTheEnd;
  };
  // At 1.2 s the system that doesn't loop has stopped emitting at 1 s, but its last particles live
  // until about 1.5 s, so it still counts as playing. By 3.2 s it is empty and has stopped. The
  // looping one holds 20 * 0.5 = 10 particles.
  for (Case c : {Case{true, 10}, Case{false, 0}}) {
    ParticleSystem* system = MakeSystem("exhaust");
    system->looping = c.looping;
    system->duration = 1;
    system->rateOverTime = 20;
    system->startLifetime = {0.5f, 0.5f};
    system->Play();

    StepFor(1.2f);
    EXPECT_EQ(system->isEmitting(), c.looping);
    EXPECT_TRUE(system->isPlaying()) << "the last particles are still alive";
    EXPECT_GT(system->particleCount(), 0);

    StepFor(2);
    EXPECT_NEAR(system->particleCount(), c.aliveAtTheEnd, 1) << "looping " << c.looping;
    EXPECT_EQ(system->isPlaying(), c.looping);
  }
}

TEST_F(ParticleSystemTest, BurstsComeBackEveryCycle) {
  smoke->looping = true;
  smoke->duration = 1;
  // With a lifetime of 10 seconds nothing dies during the test, so the particle count is the total
  // number emitted.
  smoke->startLifetime = {10, 10};
  smoke->bursts = {Burst{0, 3}, Burst{0.5f, 1}};
  smoke->Play();

  StepFor(2.2f);

  // In 2.2 s, cycles start at 0, 1 and 2, giving three bursts of 3. The half-second burst comes at
  // 0.5 and 1.5 only, giving two of 1.
  EXPECT_EQ(smoke->particleCount(), 3 * 3 + 2);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
  smoke->rateOverTime = 50;
  smoke->Play();
  StepFor(0.5f);
  smoke->Stop();
  int alive = smoke->particleCount();
  // The oldest particle is about 0.7 s old here and lives for 1 s, so none has died. An unchanged
  // count therefore means that emission has ended and nothing was removed.
  StepFor(0.2f);

  EXPECT_EQ(smoke->particleCount(), alive);
  EXPECT_TRUE(smoke->isPlaying());
  smoke->Clear();
  EXPECT_EQ(smoke->particleCount(), 0);
  EXPECT_FALSE(smoke->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsWorldDownWhateverTheObjectsRotation) {
  smoke->gravityModifier = 1;
  smoke->transform().SetLocalEulerZ(90);
  smoke->Emit(1);

  // Shorter frames than usual keep the error of stepwise integration within the tolerance. The
  // exact fall is 0.5 * 9.81 * 0.5² = 1.23.
  StepFor(0.5f, 0.01f);

  // The position is relative to the object, which is turned by 90 degrees. It has to be converted
  // to world space before y means down.
  eng::Vec3 at = smoke->transform().TransformPoint(smoke->particles()[0].position);
  EXPECT_NEAR(at.y, -0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_NEAR(at.x, 0, 1e-4);
}

TEST_F(ParticleSystemTest, ParticlesLeaveWithinTheConeAtTheirStartSpeed) {
  smoke->direction = 0;
  smoke->coneAngle = 30;
  smoke->startSpeed = {1, 3};
  smoke->Emit(200);

  float lowest = 1e9f, highest = -1e9f;
  for (const eng::Particle& p : smoke->particles()) {
    // The direction is 0, along the x axis, so the angle of the velocity is also its distance from
    // the middle of the cone. The cone angle reaches 30 degrees to each side.
    float angle = std::atan2(p.velocity.y, p.velocity.x) / eng::kDegToRad;
    EXPECT_LE(std::abs(angle), 30.001f);
    lowest = std::min(lowest, p.velocity.Length());
    highest = std::max(highest, p.velocity.Length());
  }
  EXPECT_GE(lowest, 1 - 1e-4);
  EXPECT_LE(highest, 3 + 1e-4);
  // The range is 2 wide; 200 particles should cover well over 1.5 of it unless they share one
  // speed.
  EXPECT_GT(highest - lowest, 1.5f) << "speeds are spread over the range";
}

TEST_F(ParticleSystemTest, ColourAndSizeMoveFromStartToEndOverLife) {
  smoke->startColor = {1, 0, 0, 1};
  smoke->endColor = {0, 0, 1, 0};
  smoke->startSize = {2, 2};
  smoke->startSizeMultiplier = 1;
  smoke->endSizeMultiplier = 0.5f;
  smoke->Emit(1);

  // Half of the one-second lifetime puts each value midway: red goes from 1 to 0.5, blue from 0 to
  // 0.5, and the size is 2 * 0.75 = 1.5.
  StepFor(0.5f);

  const eng::Particle& p = smoke->particles()[0];
  eng::Color c = smoke->ColorAt(p);
  EXPECT_NEAR(c.r, 0.5f, 1e-3);
  EXPECT_NEAR(c.b, 0.5f, 1e-3);
  EXPECT_NEAR(c.a, 0.5f, 1e-3);
  EXPECT_NEAR(smoke->SizeAt(p), 1.5f, 1e-3);
}

TEST_F(ParticleSystemTest, WorldSimulationLeavesParticlesBehindAMovingEmitter) {
  struct Case {
    eng::SimulationSpace space;
    float worldX;
  };
  // The particle is emitted at x = 2 and the emitter then moves to 5. In local space it is carried
  // along to 5; in world space it stays at 2.
  for (Case c : {Case{eng::SimulationSpace::Local, 5}, Case{eng::SimulationSpace::World, 2}}) {
    ParticleSystem* system = MakeSystem("trail");
    system->simulationSpace = c.space;
    system->transform().SetPosition({2, 0, 0});
    system->Emit(1);
    system->transform().SetPosition({5, 0, 0});
    world.Step(0.02f);

    eng::Vec3 at = system->particles()[0].position;
    // Local particles store positions relative to the emitter, so only these are converted. World
    // particles hold world positions already.
    if (c.space == eng::SimulationSpace::Local) at = system->transform().TransformPoint(at);
    EXPECT_NEAR(at.x, c.worldX, 1e-4);
  }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto emitted = [&](uint32_t seed) {
    ParticleSystem* system = MakeSystem("seeded", seed);
    // The fixture's speed of 0 would make the velocities equal whatever the seed. A range gives
    // the random numbers something to change.
    system->startSpeed = {0, 5};
    return system;
  };
  ParticleSystem* a = emitted(42);
  ParticleSystem* b = emitted(42);
  ParticleSystem* c = emitted(43);
  for (ParticleSystem* s : {a, b, c}) {
    s->Emit(10);
  }
  // Exact comparison is intended: the same seed must give the same sequence, not merely a similar
  // one.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
  EXPECT_NE(a->particles()[0].velocity, c->particles()[0].velocity);
}

TEST_F(ParticleSystemTest, ACopiedTemplatePlaysOnItsOwn) {
  eng::Object* prefab = world.CreateTemplate("smoke effect");
  auto* effect = prefab->AddComponent<ParticleSystem>();
  effect->looping = false;
  effect->duration = 0.5f;
  effect->bursts = {Burst{0, 4}};
  effect->rateOverTime = 0;
  effect->startLifetime = {1, 1};

  ParticleSystem* first = world.Instantiate(*prefab)->GetComponent<ParticleSystem>();
  // The first copy runs for half a second before the second exists, so the two are at different
  // points in time when the first is stopped and cleared.
  StepFor(0.5f);
  ParticleSystem* second = world.Instantiate(*prefab)->GetComponent<ParticleSystem>();
  first->Stop();
  first->Clear();
  // This step gives the second copy time to emit its burst at 0, and gives the first a chance to
  // emit again, which it must not do.
  world.Step(0.02f);

  EXPECT_EQ(first->particleCount(), 0);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(second->particleCount(), 4);
  EXPECT_TRUE(second->isPlaying()) << "played on creation";
  EXPECT_EQ(effect->particleCount(), 0);
  EXPECT_FALSE(effect->isPlaying()) << "the template itself never plays";
}

TEST_F(ParticleSystemTest, AWorldTimeScaleOfZeroFreezesTheSystem) {
  smoke->Emit(3);
  world.SetTimeScale(0);
  StepFor(5);
  EXPECT_EQ(smoke->particleCount(), 3);
  // The age must be exactly 0 after 250 frames, as time scaled by zero adds nothing.
  EXPECT_EQ(smoke->particles()[0].age, 0);
}

}  // namespace
