// One road frame in the engine against a bare Box2D world stepping the same bodies. A frame here
// is one fixed physics step with everything the engine does around it (component physics-step
// callbacks, syncing transforms and joints, contact reports, write-back, interpolation, the
// frame's other phases); its twin is the same step of a Box2D copy of the engine's world, made
// once the scene has settled. The closing table sets them side by side; the goal is a ratio
// under 1.3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "Box2DMirror.h"
#include "CarScene.h"
#include "RatioReporter.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

constexpr int kSettle = 50;    // a second of driving before measuring: contacts in place
constexpr int kEpisode = 250;  // frames measured per iteration, from the same settled state

// Both sides replay the same five seconds from the same state each iteration, so that neither
// runs off the end of the road or falls asleep while the other keeps driving.
std::unique_ptr<eng::World> SettledScene() {
  auto world = std::make_unique<eng::World>();
  bench::BuildCarScene(*world);
  for (int i = 0; i < kSettle; ++i) world->Step(eng::World::kFixedDeltaTime);
  return world;
}

void CarSceneEngine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = SettledScene();
    state.ResumeTiming();
    for (int i = 0; i < kEpisode; ++i) world->Step(eng::World::kFixedDeltaTime);
    state.PauseTiming();
    state.counters["bodies"] = eng::PhysicsSystem::Of(*world)->bodyCount();
    state.counters["fixtures"] = eng::PhysicsSystem::Of(*world)->fixtureCount();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEpisode);  // frames
}
BENCHMARK(CarSceneEngine)->Name("CarScene/Engine")->Unit(benchmark::kMicrosecond)->Repetitions(3);

void CarSceneBox2D(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = SettledScene();
    bench::MirrorCounts counts;
    auto bare = bench::MirrorWorld(eng::PhysicsSystem::Of(*world)->box2d(), &counts);
    state.ResumeTiming();
    for (int i = 0; i < kEpisode; ++i)
      bare->Step(eng::World::kFixedDeltaTime, eng::PhysicsSystem::kVelocityIterations,
                 eng::PhysicsSystem::kPositionIterations);
    state.PauseTiming();
    state.counters["bodies"] = counts.bodies;
    state.counters["fixtures"] = counts.fixtures;
    bare.reset();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEpisode);
}
BENCHMARK(CarSceneBox2D)->Name("CarScene/Box2D")->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter(1.3);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
