// Frame costs of a full particle pool (simulation, then draw items) and of posing a
// skeleton, the work an engine part adds to every frame.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/DrawItem.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// Fills the pool with one burst and hands back the system, which belongs to an object in the
// world, so the world must outlive the pointer. The limit is set before Emit so that there is room
// for the whole burst.
eng::ParticleSystem* FullSystem(eng::World& world, int particles) {
  auto* system = world.CreateObject("smoke")->AddComponent<eng::ParticleSystem>();
  system->maxParticles = particles;
  // Long enough that no particle dies while the benchmark runs: at 1/60 s a step, 1e6 s is sixty
  // million steps. The pool therefore stays full and each iteration does the same work.
  system->startLifetime = {1e6f, 1e6f};
  system->gravityModifier = 0.1f;
  system->Emit(particles);
  return system;
}

void SimulateFullPool(benchmark::State& state) {
  eng::World world;
  eng::ParticleSystem* system = FullSystem(world, int(state.range(0)));
  for (auto _ : state) system->Simulate(1.f / 60);
  // Steps times pool size, so the report gives particles per second and the three pool sizes can
  // be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SimulateFullPool)->Arg(100)->Arg(1000)->Arg(10000);

void SubmitFullPool(benchmark::State& state) {
  eng::World world;
  eng::ParticleSystem* system = FullSystem(world, int(state.range(0)));
  auto* renderer = system->object().AddComponent<eng::ParticleSystemRenderer>();
  auto sprite = std::make_shared<eng::Sprite>();
  sprite->artSize = {64, 64};
  renderer->sprite = sprite;
  eng::DrawList list;
  for (auto _ : state) {
    // Without this the list would carry the items of earlier iterations along and keep growing.
    list.Clear();
    renderer->SubmitDrawItems(list);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SubmitFullPool)->Arg(1000);

void PoseEngineSkeleton(benchmark::State& state) {
  eng::World world;
  // Both pistons hang from the block, so its movement carries over to them. The last keys stand at
  // 0.2 s, which is twelve steps of 1/60 s.
  auto data = eng::SkeletonData::Parse(R"({
    "bones": [ { "name": "root" }, { "name": "block", "parent": "root" },
               { "name": "piston1", "parent": "block" }, { "name": "piston2", "parent": "block" } ],
    "animations": { "idle": { "bones": {
      "block": { "translate": [ { "time": 0 }, { "time": 0.1, "y": 0.05 }, { "time": 0.2 } ] },
      "piston1": { "translate": [ { "time": 0 }, { "time": 0.1, "y": 0.2 }, { "time": 0.2 } ] },
      "piston2": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.2, "value": 360 } ] }
    } } } })",
                                       "bench", ".");
  auto* skeleton = world.CreateObject("engine")->AddComponent<eng::SkeletonAnimation>();
  skeleton->SetSkeletonData(data);
  // Comes after the skeleton data, because the animation is picked by its name in that data.
  skeleton->SetAnimation(0, "idle", true);
  for (auto _ : state) skeleton->Advance(1.f / 60);
}
BENCHMARK(PoseEngineSkeleton);

}  // namespace

BENCHMARK_MAIN();
