// RatioReporter: Google Benchmark's console output, plus a closing table of the lockstep runs
// (see Lockstep.h): per frame, the engine's time beside bare Box2D's, their ratio and whether
// it stays under the goal, and the work timed beside the frame when a case has some. With
// repetitions the median run stands for the case.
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
  struct Row {
    double engine = 0, box2d = 0, beside = -1;  // us; beside -1: none
  };
  std::map<std::string, Row> rows_;
};

}  // namespace bench
