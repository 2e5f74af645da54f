// nrbf_roundtrip [MILLISECONDS]: write and read back the typical 10-part car save (encode to
// bytes, decode to a CarData) for about MILLISECONDS (default 500) and print the median time
// of one round trip in microseconds over 20 batches, and the file's size. roundtrip.sh runs
// it against Mono's BinaryFormatter on the same car.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/nrbf/TypicalCar.h"
#include "game/Scripts/LoaderStorage/CarDataFormat.h"

int main(int argc, char** argv) {
  const double budgetMs = argc > 1 ? std::atof(argv[1]) : 500;
  const CarData car = TypicalCar();
  std::size_t size = 0;
  auto roundTrip = [&] {
    auto bytes = EncodeCarData(car);
    auto back = DecodeCarData(*bytes);
    if (!back.ok()) std::abort();
    size = bytes->size();
  };
  using Clock = std::chrono::steady_clock;
  // Calibrate a batch to about a twentieth of the budget.
  long batch = 1;
  for (;;) {
    const auto t0 = Clock::now();
    for (long i = 0; i < batch; ++i) roundTrip();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (ms > budgetMs / 20 || batch > (1L << 24)) break;
    batch *= 2;
  }
  std::vector<double> us;
  for (int b = 0; b < 20; ++b) {
    const auto t0 = Clock::now();
    for (long i = 0; i < batch; ++i) roundTrip();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
                 static_cast<double>(batch));
  }
  std::nth_element(us.begin(), us.begin() + 10, us.end());
  std::printf("%.3f us per round trip (%zu bytes)\n", us[10], size);
  return 0;
}
