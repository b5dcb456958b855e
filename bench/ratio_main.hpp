#pragma once
// A reporter that, after the usual console report, prints the ratios between pairs of
// benchmarks of the same run, so that a figure never mixes two runs of a loaded machine. The
// ratios are of processor time (the median of repetitions, when there are some): on a shared
// machine the wall clock also counts what other programs did. A benchmark that times itself
// (manual time) reports the processor time of just what it measures, and that is taken, since
// the processor time of the whole iteration also counts its setting up and tearing down.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "usage.hpp"

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
        const bool timesItself = run.run_name.time_type == "manual_time";
        times_[run.run_name.function_name] =
            timesItself ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  /// "what: a / b = ratio (target)" for each pair that ran.
  void printRatios(const std::vector<std::pair<std::string, std::string>>& pairs,
                   double target) const {
    for (const auto& [a, b] : pairs) {
      const auto ta = times_.find(a), tb = times_.find(b);
      if (ta == times_.end() || tb == times_.end() || tb->second <= 0) {
        continue;
      }
      std::printf("ratio %s / %s = %.3f (target at most %.2f)\n", a.c_str(), b.c_str(),
                  ta->second / tb->second, target);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace bench

/// main() for a benchmark file whose ratios are the given pairs; `usage` is its --help.
#define BENCH_MAIN_WITH_RATIOS(usage, target, ...) \
  int main(int argc, char** argv) {                \
    if (bench::askedForUsage(argc, argv, usage)) { \
      return 0;                                    \
    }                                              \
    benchmark::Initialize(&argc, argv);            \
    bench::RatioReporter reporter;                 \
    benchmark::RunSpecifiedBenchmarks(&reporter);  \
    reporter.printRatios({__VA_ARGS__}, target);   \
    benchmark::Shutdown();                         \
    return 0;                                      \
  }
