#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace xlist_bench {

// Prints the median and the spread of every benchmark and keeps the median real time of every
// benchmark (in the benchmark's own time unit), so the program can compare them once all have run.
class MedianTable : public benchmark::ConsoleReporter {
public:
  MedianTable();

  void ReportRuns(const std::vector<Run>& reports) override;

  // The median of the benchmark of that name ("Count/Xlist/100"), if it ran without error.
  std::optional<double> Median(const std::string& name) const;

private:
  std::map<std::string, double> medians_;
};

// Runs the benchmarks with the defaults a fair comparison needs (several repetitions in random
// interleaving, medians only), which the command line can still override, and reports them
// to table. Returns false when a command-line flag was not understood.
bool RunBenchmarks(int argc, char** argv, MedianTable& table);

} // namespace xlist_bench
