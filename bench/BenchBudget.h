#pragma once

// Budgets of the benchmarks: each measured time is printed against its budget, with TOO SLOW
// when over it.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Keeps the time per iteration of every benchmark it reports.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

// The median of repeated runs where there is one, else the single run, against the budget in
// the benchmark's time unit (milliseconds). True when within it or not run.
inline bool reportBudget(const std::map<std::string, double>& measured, const std::string& name,
                         double budget) {
    auto found = measured.find(name + "_median");
    if (found == measured.end())
        found = measured.find(name);
    if (found == measured.end())
        return true; // filtered out
    std::printf("%-32s %7.2f ms (at most %g ms) %s\n", name.c_str(), found->second, budget,
                found->second <= budget ? "ok" : "TOO SLOW");
    return found->second <= budget;
}
