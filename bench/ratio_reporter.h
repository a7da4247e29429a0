// A Google Benchmark reporter that prints as usual and keeps each run's CPU
// time per iteration, so that a benchmark program can print ratios of its
// own runs at the end. CPU time, because the machine may be shared: it is
// what the work costs, whatever else was running.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}  // no colour codes: the output goes into files

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            milliseconds_[run.benchmark_name()] = seconds * 1e3;
        }
    }

    // CPU time per iteration in milliseconds, or -1 for a run not seen.
    double milliseconds(const std::string& name) const {
        auto it = milliseconds_.find(name);
        return it == milliseconds_.end() ? -1 : it->second;
    }

private:
    std::map<std::string, double> milliseconds_;
};
