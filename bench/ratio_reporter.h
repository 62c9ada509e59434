#pragma once
// A console reporter that keeps each run's time per iteration, so a
// benchmark program can print its ratios against the baselines after the
// table (scripts/bench-report collects those lines).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace BenchSupport {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "ratio <label>: <ours / baseline> <goal>" when both ran.
    void PrintRatio(const std::string& ours, const std::string& baseline, const std::string& label,
                    const char* goal = "") const {
        auto a = times_.find(ours);
        auto b = times_.find(baseline);
        if (a == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("ratio %s: %.2f%s%s\n", label.c_str(), a->second / b->second, *goal ? " " : "",
                    goal);
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace BenchSupport
