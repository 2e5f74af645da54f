// One road frame in the engine against a bare Box2D world stepping the same bodies, in lockstep
// (see Lockstep.h), on a car-like scene built from engine parts alone. road_game_bench does the
// same on the game's own road scene. The closing table sets them side by side; the goal is a
// ratio under 1.3.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "CarScene.h"
#include "Lockstep.h"
#include "RatioReporter.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

constexpr int kSettle = 50;    // a second of driving before measuring: contacts in place
constexpr int kEpisode = 250;  // frames measured per iteration, from the same settled state

std::unique_ptr<eng::World> SettledScene() {
  auto world = std::make_unique<eng::World>();
  bench::BuildCarScene(*world);
  for (int i = 0; i < kSettle; ++i) world->Step(eng::World::kFixedDeltaTime);
  return world;
}

void CarScene(benchmark::State& state) {
  bench::Lockstep(state, SettledScene, kEpisode);
}
BENCHMARK(CarScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter(1.3);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
