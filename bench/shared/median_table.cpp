#include "median_table.h"

#include <unistd.h>

namespace xlist_bench {

void MedianTable::ReportRuns(const std::vector<Run>& reports) {
  // Shows each benchmark's median and its spread (the coefficient of variation) only.
  std::vector<Run> shown;
  for (const Run& run : reports) {
    const bool aggregate = run.run_type == Run::RT_Aggregate;
    if (aggregate && run.aggregate_name == "median" && !run.error_occurred) {
      medians_[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    if (!aggregate || run.aggregate_name == "median" || run.aggregate_name == "cv") {
      shown.push_back(run);
    }
  }
  ConsoleReporter::ReportRuns(shown);
}

// Colour only on a terminal, not in a log.
MedianTable::MedianTable()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

std::optional<double> MedianTable::Median(const std::string& name) const {
  const auto found = medians_.find(name);
  if (found == medians_.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool RunBenchmarks(int argc, char** argv, MedianTable& table) {
  // Defaults first: later flags win, so the caller's own flags override them.
  std::vector<char*> args{argv[0]};
  static char repetitions[] = "--benchmark_repetitions=15";
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  static char minTime[] = "--benchmark_min_time=0.2";
  args.insert(args.end(), {repetitions, interleaving, aggregatesOnly, minTime});
  args.insert(args.end(), argv + 1, argv + argc);
  args.push_back(nullptr);

  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
    return false;
  }
  benchmark::RunSpecifiedBenchmarks(&table);
  benchmark::Shutdown();
  return true;
}

} // namespace xlist_bench
