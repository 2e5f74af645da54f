// Save-file cost for a 40-part car (ten parts of each kind, four screws each): encoding a
// CarData to bytes, decoding bytes to a CarData, and the bare MS-NRBF read and write.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/Scripts/LoaderStorage/CarDataFormat.h"

namespace {

// The counter n runs on through all four lists, from 0 to 39, so positions and screws differ from
// part to part while ids start again after twelve. Part 13, for example, is an engine part with
// the id part_1, its first vector at (6.5, -6.5, 0) and its second at (16.5, -3.5, 0).
CarData FortyPartCar() {
  CarData car("car_bench", "head_1");
  int n = 0;
  for (CarData::Items* items :
       {&car.CarItems_body, &car.CarItems_engine, &car.CarItems_accessory, &car.CarItems_wheel}) {
    for (int i = 0; i < 10; ++i, ++n) {
      CarItemData::Screws screws(std::in_place);
      // Neighbouring screws differ: part 3 gets false, true, false, true.
      for (int s = 0; s < 4; ++s) screws->push_back(std::make_shared<ScrewData>((n + s) % 2 == 0));
      const float f = static_cast<float>(n) * 0.5f;
      (*items)->push_back(std::make_shared<CarItemData>(
          "part_" + std::to_string(n % 12), Vec3(f, -f, 0), Vec3(f + 10, 3 - f, 0), screws));
    }
  }
  return car;
}

void BM_EncodeCar(benchmark::State& state) {
  const CarData car = FortyPartCar();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = EncodeCarData(car);
    // The bytes live for one iteration only, so their size is kept here for the counter set after
    // the loop.
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeCar);

void BM_DecodeCar(benchmark::State& state) {
  // Encoded once before the loop, so only the decoding is timed.
  const std::vector<std::uint8_t> bytes = *EncodeCarData(FortyPartCar());
  for (auto _ : state) {
    auto car = DecodeCarData(bytes);
    benchmark::DoNotOptimize(car);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeCar);

void BM_WriteGraph(benchmark::State& state) {
  // The graph is built ahead of the loop, which leaves the bare write to be timed.
  const eng::nrbf::Graph graph = CarDataToGraph(FortyPartCar());
  for (auto _ : state) {
    auto bytes = eng::nrbf::Write(graph);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_WriteGraph);

void BM_ReadGraph(benchmark::State& state) {
  // The same bytes as in BM_DecodeCar, so the two times can be set side by side.
  const std::vector<std::uint8_t> bytes = *EncodeCarData(FortyPartCar());
  for (auto _ : state) {
    auto graph = eng::nrbf::Read(bytes);
    benchmark::DoNotOptimize(graph);
  }
}
BENCHMARK(BM_ReadGraph);

}  // namespace

BENCHMARK_MAIN();
