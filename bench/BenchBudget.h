#pragma once

// Budgets of the benchmarks: each measured time is printed against its budget, with TOO SLOW
// when over it.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Keeps the time per iteration and the counters of every benchmark it reports, by the name of
// what it measures: "LargeRerun", "ExampleRun/cmos:0", "ReadLayout/manual_time", with "_median"
// and the like after it for the statistics of repeated runs, however the repetitions were asked
// for (in the benchmark's definition or on the command line).
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            benchmark::BenchmarkName measured = run.run_name;
            measured.repetitions.clear();
            std::string name = measured.str();
            if (run.run_type == Run::RT_Aggregate)
                name += '_' + run.aggregate_name;
            milliseconds[name] = run.GetAdjustedRealTime();
            for (const auto& [counter, value] : run.counters)
                counters[name][counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
    std::map<std::string, std::map<std::string, double>> counters;
};

// What was measured of name, its time or its counters: the median of repeated runs where there
// is one, else the single run; nullptr when it was not run.
template <typename Value>
const Value* measuredOf(const std::map<std::string, Value>& measured, const std::string& name) {
    auto found = measured.find(name + "_median");
    if (found == measured.end())
        found = measured.find(name);
    return found == measured.end() ? nullptr : &found->second;
}

// The median of repeated runs where there is one, else the single run, against the budget in
// the benchmark's time unit (milliseconds). True when within it or not run.
inline bool reportBudget(const std::map<std::string, double>& measured, const std::string& name,
                         double budget) {
    const double* time = measuredOf(measured, name);
    if (time == nullptr)
        return true; // filtered out
    std::printf("%-32s %7.2f ms (at most %g ms) %s\n", name.c_str(), *time, budget,
                *time <= budget ? "ok" : "TOO SLOW");
    return *time <= budget;
}
