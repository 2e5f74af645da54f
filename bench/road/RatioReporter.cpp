/*
 * Passes each batch of runs on to the console output, then keeps one row of counters per function
 * name; the table is printed from those rows, so it comes after the benchmarks have run.
 */
#include "RatioReporter.h"

#include <cstdio>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    // A lone run counts itself; with 3 repetitions the single runs and the other aggregates are
    // passed over.
    if (!median && (run.run_type != Run::RT_Iteration || run.repetitions > 1)) continue;
    const auto engine = run.counters.find("engine_us"), box2d = run.counters.find("box2d_us");
    // Benchmarks that did not set both counters get no row.
    if (engine == run.counters.end() || box2d == run.counters.end()) continue;
    const auto beside = run.counters.find("beside_us");
    rows_[run.run_name.function_name] = {
        engine->second.value, box2d->second.value,
        beside == run.counters.end() ? -1.0 : double(beside->second.value)};
  }
}

bool RatioReporter::PrintRatios() const {
  bool ok = true;
  std::printf("\n%-28s %12s %12s %8s\n", "one frame, in lockstep", "engine (us)", "Box2D (us)",
              "ratio");
  for (const auto& [name, row] : rows_) {
    // Taken from the two stored times, so with repetitions it is a ratio of medians, not the
    // median ratio.
    const double ratio = row.box2d > 0 ? row.engine / row.box2d : 0;
    ok = ok && ratio < goal_;
    std::printf("%-28s %12.1f %12.1f %8.3f %s\n", name.c_str(), row.engine, row.box2d, ratio,
                ratio < goal_ ? "" : "(over the goal)");
    if (row.beside >= 0)
      std::printf("%-28s %12.1f   (on a device: the audio thread's, for the same frame)\n",
                  "  beside it, the sound mix", row.beside);
  }
  std::printf("goal: engine / Box2D under %.2f\n", goal_);
  return ok;
}

}  // namespace bench
