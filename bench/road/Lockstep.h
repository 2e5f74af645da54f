// Lockstep: the engine's world and its bare Box2D copy stepped frame by frame from the same
// state. Each frame the engine steps (one fixed step and the rest of its frame: components,
// contact reports, transforms), the copy is brought to the engine's state (untimed), then the
// copy steps; the two are timed apart. Driving the copy from the engine's state keeps both on
// the same path: left alone, each would drive its own way (the game steers only the engine's
// car) and the comparison would measure two different runs.
//
// Counters: engine_us and box2d_us per frame, their ratio, and engine_b2_us, the share of the
// engine's frame spent inside its own b2World::Step. `besideFrame(world)`, when given, runs
// after each engine frame, outside both timings, and is timed on its own (beside_us): the
// work a device does on another thread for that frame.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <type_traits>

#include "Box2DMirror.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace bench {

struct NothingBeside {
  void operator()(eng::World&) const {}
};

// `settled()` makes a fresh world in the state to measure from (or none: the case is skipped).
template <class Settled, class Beside = NothingBeside>
void Lockstep(benchmark::State& state, Settled settled, int frames, Beside besideFrame = {}) {
  using Clock = std::chrono::steady_clock;
  double engine = 0, box2d = 0, engineBox2d = 0, beside = 0;
  long counted = 0;
  for (auto _ : state) {
    std::unique_ptr<eng::World> world = settled();
    if (!world) {
      state.SkipWithError("the scene does not load");
      return;
    }
    eng::PhysicsSystem& physics = *eng::PhysicsSystem::Of(*world);
    Mirror bare = MirrorWorld(physics);
    double episode = 0;
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      world->Step(eng::World::kFixedDeltaTime);
      const auto t1 = Clock::now();
      engineBox2d += physics.box2d().GetProfile().step / 1000;  // its own b2World::Step
      besideFrame(*world);
      const auto t1b = Clock::now();
      beside += std::chrono::duration<double>(t1b - t1).count();
      bare.Follow(physics);
      const auto t2 = Clock::now();
      bare.world->Step(eng::World::kFixedDeltaTime, eng::PhysicsSystem::kVelocityIterations,
                       eng::PhysicsSystem::kPositionIterations);
      const auto t3 = Clock::now();
      engine += std::chrono::duration<double>(t1 - t0).count();
      box2d += std::chrono::duration<double>(t3 - t2).count();
      episode += std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count();
    }
    counted += frames;
    state.SetIterationTime(episode);
    state.counters["bodies"] = physics.bodyCount();
    state.counters["fixtures"] = physics.fixtureCount();
    state.counters["contacts"] = physics.box2d().GetContactCount();
  }
  if (counted == 0) return;
  state.counters["engine_us"] = engine / double(counted) * 1e6;
  state.counters["box2d_us"] = box2d / double(counted) * 1e6;
  state.counters["ratio"] = box2d > 0 ? engine / box2d : 0;
  // How much of the engine's frame is Box2D stepping its own world (which differs from the
  // copy's where game components add, remove or switch off colliders during the frame).
  state.counters["engine_b2_us"] = engineBox2d / double(counted) * 1e6;
  if constexpr (!std::is_same_v<Beside, NothingBeside>)
    state.counters["beside_us"] = beside / double(counted) * 1e6;
}

}  // namespace bench
