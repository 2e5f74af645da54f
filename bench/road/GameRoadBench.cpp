// One frame of a real road (the game's road scene: physics and every game component on it,
// the autopilot driving) against a bare Box2D copy of the same bodies. Set up as the game binary
// sets itself up headless with --no-draw: the engine systems, the content, a save folder of its
// own. Each iteration runs five seconds in lockstep (see Lockstep.h) from the moment the car
// has settled. Sound is mixed as a device mixes it, on the side (AudioThreadStandIn): the frame
// hands its voices over, and the mix of each frame is timed apart and printed beside it.
//
//   road_game_bench [--road=RoadMeadow] [benchmark options]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "AudioThreadStandIn.h"
#include "Content/GameContent.h"
#include "Lockstep.h"
#include "RatioReporter.h"
#include "Scenes/GameScenes.h"
#include "Scenes/RoadScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/AppData.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr int kSettle = 100;   // two seconds: the assembly has run and the car sits on the road
constexpr int kEpisode = 250;  // frames measured per iteration
std::string road = "RoadMeadow";
bench::AudioThreadStandIn* audio = nullptr;  // the current world's

std::unique_ptr<eng::World> SettledRoad() {
  auto world = std::make_unique<eng::World>();
  eng::Screen screen;
  screen.width = 1920;
  screen.height = 1080;
  eng::Screen::Set(screen);
  world->AddSystem(std::make_unique<eng::Input>());
  world->AddSystem(std::make_unique<eng::EventSystem>());
  world->AddSystem(std::make_unique<eng::PhysicsSystem>());
  eng::EnsureTweens(*world);
  world->AddSystem(std::make_unique<eng::RenderSystem>(screen.width, screen.height))
      .SetDrawing(false);
  auto device = std::make_unique<bench::AudioThreadStandIn>();
  audio = device.get();
  world->AddSystem(std::make_unique<eng::AudioSystem>(std::move(device)));
  Builders::RegisterGameScenes(*world);
  if (!world->LoadSceneNow(road)) return nullptr;
  for (int i = 0; i < kSettle; ++i) {
    world->Step(eng::World::kFixedDeltaTime);
    audio->MixDue();
  }
  // A road file that does not load sends the game back to the road selection.
  if (world->activeScene().name != road) return nullptr;
  return world;
}

void Road(benchmark::State& state) {
  bench::Lockstep(state, SettledRoad, kEpisode, [](eng::World&) { audio->MixDue(); });
}
BENCHMARK(Road)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--road=", 7) == 0)
      road = argv[i] + 7;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  const auto saves =
      std::filesystem::temp_directory_path() / ("bb-road-bench-" + std::to_string(::getpid()));
  eng::AppData::SetIdentity("BoltBuggies", "BoltBuggies");
  eng::AppData::SetFolder(saves);
  if (auto error =
          GameContent::Load(GameContent::DefaultContentDir(), GameContent::DefaultSoundsDir())) {
    std::fprintf(stderr, "road_game_bench: bad content: %s\n", error->c_str());
    return 1;
  }
  Builders::RoadSceneOptions::autopilot = true;
  std::printf("road: %s (the game's road scene, driven by the autopilot)\n", road.c_str());
  bench::RatioReporter reporter(1.3);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(saves, ec);
  return 0;
}
