// A full screen of sprites drawn by the software renderer: the cost of one frame of the
// world on a device without a GPU renderer, and the headless runs' frame budget.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

std::string WriteArt(int index) {
  auto path =
      std::filesystem::temp_directory_path() / ("bb_bench_art" + std::to_string(index) + ".svg");
  const char* fills[] = {"#ff5a5f", "#3ec300", "#ffd23f", "#3bceac"};
  std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='90'>"
                      << "<rect x='4' y='4' width='112' height='82' rx='20' fill='"
                      << fills[index % 4] << "' stroke='#333' stroke-width='6'/>"
                      << "<circle cx='60' cy='45' r='22' fill='#fff'/></svg>";
  return path.string();
}

void DrawFiveHundredSprites(benchmark::State& state) {
  eng::World world;
  auto& render = world.AddSystem(std::make_unique<eng::RenderSystem>(1920, 1080));
  auto* camera = world.CreateObject("camera")->AddComponent<eng::Camera>();
  camera->orthographicSize = 5.4f;  // 100 pixels per unit
  std::vector<eng::SpritePtr> art;
  for (int i = 0; i < 4; ++i) art.push_back(eng::Sprite::Load(WriteArt(i)));

  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-9.6f, 9.6f), y(-5.4f, 5.4f), angle(0, 360);
  std::uniform_int_distribution<int> order(-100, 100);
  for (int i = 0; i < 500; ++i) {
    auto* obj = world.CreateObject("sprite");
    obj->transform().SetLocalPosition({x(random), y(random), 0});
    // range(0): how many sprites in a hundred are turned; turned ones take SDL's slow path.
    obj->transform().SetLocalEulerZ(i % 100 < state.range(0) ? angle(random) : 0);
    auto* r = obj->AddComponent<eng::SpriteRenderer>();
    r->sprite = art[i % art.size()];
    r->sortingOrder = int16_t(order(random));
  }
  render.Draw(world);  // rasterizes the art once, outside the timing

  for (auto _ : state) {
    render.Draw(world);
    benchmark::DoNotOptimize(render.drawnItems());
  }
  state.counters["sprites"] = render.drawnItems();
}

BENCHMARK(DrawFiveHundredSprites)
    ->Arg(0)
    ->Arg(33)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
