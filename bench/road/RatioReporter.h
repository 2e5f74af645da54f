// RatioReporter: Google Benchmark's console output, plus a closing table that sets each engine
// benchmark beside its bare Box2D twin (named "<case>/Engine" and "<case>/Box2D") with the
// ratio of their times and whether it stays under the goal.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(double goal) : goal_(goal) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  // Prints the table; false when some ratio is at or over the goal.
  bool PrintRatios() const;

 private:
  double goal_;
  std::map<std::string, std::map<std::string, double>> times_;  // case -> side -> ns per frame
};

}  // namespace bench
