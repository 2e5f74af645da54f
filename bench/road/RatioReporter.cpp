#include "RatioReporter.h"

#include <cstdio>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // With repetitions only the median counts; a single run stands for itself.
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (!median && (run.run_type != Run::RT_Iteration || run.repetitions > 1)) continue;
    if (run.iterations == 0) continue;
    const std::string name = run.run_name.function_name;
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) continue;
    // Per frame: each iteration is an episode of frames (its items).
    const double perIteration =
        run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    const auto items = run.counters.find("items_per_second");
    const double frames = items != run.counters.end() && perIteration > 0
                              ? items->second.value * perIteration / 1e9
                              : 1;
    times_[name.substr(0, slash)][name.substr(slash + 1)] = perIteration / frames;
  }
}

bool RatioReporter::PrintRatios() const {
  bool ok = true;
  std::printf("\n%-36s %14s %14s %8s\n", "one frame", "engine (us)", "Box2D (us)", "ratio");
  for (const auto& [name, sides] : times_) {
    const auto engine = sides.find("Engine"), box2d = sides.find("Box2D");
    if (engine == sides.end() || box2d == sides.end() || box2d->second <= 0) continue;
    const double ratio = engine->second / box2d->second;
    ok = ok && ratio < goal_;
    std::printf("%-36s %14.1f %14.1f %8.3f %s\n", name.c_str(), engine->second / 1000,
                box2d->second / 1000, ratio, ratio < goal_ ? "" : "(over the goal)");
  }
  std::printf("goal: engine / Box2D under %.2f\n", goal_);
  return ok;
}

}  // namespace bench
