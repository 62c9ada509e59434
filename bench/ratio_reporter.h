#pragma once
// Paired ratios: a subject and its baseline timed in alternating blocks
// inside one benchmark loop, so that both see the same machine. On a shared
// machine speed moves by up to 2x between two benchmarks run one after the
// other; within one loop it moves for both alike.
//
// A benchmark calls TimePaired, which sets the counters "baseline_ns",
// "subject_ns" (per operation) and "ratio" (subject / baseline time). The
// reporter prints one "ratio ..." line per paired benchmark after the table
// (scripts/bench-report collects those lines): from the single run, or under
// --benchmark_repetitions from the median of the runs.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace BenchSupport {

// What a paired benchmark measures and the goal it has, if any.
struct PairedGoal {
    std::string label;
    // The goal as a bound on the figure printed; 0 for none.
    double bound = 0;
    // Print baseline / subject (a speed-up, goal "at least") instead of
    // subject / baseline (a cost, goal "at most").
    bool speedUp = false;
};

inline std::map<std::string, PairedGoal>& PairedGoals() {
    static std::map<std::string, PairedGoal> goals;
    return goals;
}

// Registers the paired benchmark function `name` with its label and goal
// (a static initialiser beside the BENCHMARK line).
inline bool Paired(const std::string& name, PairedGoal goal) {
    PairedGoals()[name] = std::move(goal);
    return true;
}

// Which clock a pair is timed on: wall time, or the CPU time of the whole
// process (every thread's), for work whose wall time would also count what
// the rest of the machine does meanwhile.
enum class PairedClock { Wall, ProcessCpu };

// What a pair may ask besides its two sides: work run before or after each
// block of one side, outside its time (e.g. emptying the folder the side
// writes into and flushing the previous block's writes, so neither side
// starts while the other's are still being written back; or drawing the
// frame a side built, timed apart), and the clock.
struct PairedOptions {
    std::function<void()> beforeBaseline;
    std::function<void()> beforeSubject;
    std::function<void()> afterBaseline;
    std::function<void()> afterSubject;
    PairedClock clock = PairedClock::Wall;
};

inline double PairedClockNs(PairedClock clock) {
    if (clock == PairedClock::ProcessCpu) {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
    }
    return std::chrono::duration<double, std::nano>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Times `block` calls of `baseline` and `block` calls of `subject` in each
// iteration of the benchmark loop, and sets the per-operation counters.
// Whichever block runs second in a pair runs a little faster (warm caches
// and branch history), or slower when it pays for what the first left
// behind, so the order alternates and each gets both places equally often.
// The order carries over from one call to the next (each repetition, and
// each of the library's trial runs, is a call of its own), so a benchmark
// run one iteration per repetition still alternates between repetitions
// instead of always putting the baseline first.
template <class Baseline, class Subject>
void TimePaired(benchmark::State& state, int block, Baseline&& baseline, Subject&& subject,
                const PairedOptions& options = {}) {
    // One per place TimePaired is called from: every lambda is a type of its own.
    static bool nextBaselineFirst = true;
    double baselineNs = 0, subjectNs = 0;
    bool baselineFirst = nextBaselineFirst;
    auto timeBaseline = [&] {
        if (options.beforeBaseline) options.beforeBaseline();
        const double t0 = PairedClockNs(options.clock);
        for (int i = 0; i < block; ++i) baseline();
        baselineNs += PairedClockNs(options.clock) - t0;
        if (options.afterBaseline) options.afterBaseline();
    };
    auto timeSubject = [&] {
        if (options.beforeSubject) options.beforeSubject();
        const double t0 = PairedClockNs(options.clock);
        for (int i = 0; i < block; ++i) subject();
        subjectNs += PairedClockNs(options.clock) - t0;
        if (options.afterSubject) options.afterSubject();
    };
    for (auto _ : state) {
        if (baselineFirst) {
            timeBaseline();
            timeSubject();
        } else {
            timeSubject();
            timeBaseline();
        }
        baselineFirst = !baselineFirst;
    }
    nextBaselineFirst = baselineFirst;
    double ops = double(state.iterations()) * block;
    state.counters["baseline_ns"] = baselineNs / ops;
    state.counters["subject_ns"] = subjectNs / ops;
    state.counters["ratio"] = baselineNs > 0 ? subjectNs / baselineNs : 0;
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal.
    RatioReporter() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            auto it = r.counters.find("ratio");
            if (it == r.counters.end()) continue;
            const std::string& name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") medians_[name] = it->second.value;
            } else {
                singles_[name].push_back(it->second.value);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, goal] : PairedGoals()) {
            double ratio = 0;
            if (auto m = medians_.find(name); m != medians_.end())
                ratio = m->second;
            else if (auto s = singles_.find(name); s != singles_.end() && !s->second.empty())
                ratio = s->second.back();
            else
                continue;
            double figure = goal.speedUp ? (ratio > 0 ? 1.0 / ratio : 0) : ratio;
            std::string verdict;
            if (goal.bound > 0) {
                bool met = goal.speedUp ? figure >= goal.bound : figure <= goal.bound;
                char text[96];
                std::snprintf(text, sizeof text, " (goal: %s %g; %s)",
                              goal.speedUp ? "at least" : "at most", goal.bound,
                              met ? "met" : "NOT met");
                verdict = text;
            } else {
                verdict = " (no goal)";
            }
            std::printf("ratio %s: %.2f%s\n", goal.label.c_str(), figure, verdict.c_str());
        }
        std::fflush(stdout);
    }

  private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::vector<double>> singles_;
};

// The registration entry points of the libraries the program links, listed
// by CMake for each benchmark program (charadix_bench).
void RegisterLinkedLibraries();

// The body of a benchmark program's main(): the benchmarks the command
// line names, reported through `reporter`, after the registrations. Non-zero
// for a command line it does not take.
inline int RunReported(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    RegisterLinkedLibraries();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// main() of a benchmark program with paired ratios.
inline int RunWithRatios(int argc, char** argv) {
    RatioReporter reporter;
    return RunReported(argc, argv, reporter);
}

// One counter's values over the runs the library reports: the runs that
// count, not the short ones it makes first to choose an iteration count (a
// benchmark body runs for those too, so samples taken inside it would mix
// them in).
class CounterSamples {
  public:
    void Take(const benchmark::BenchmarkReporter::Run& run, const std::string& counter) {
        auto it = run.counters.find(counter);
        if (it == run.counters.end()) return;
        if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Aggregate)
            samples_.push_back(it->second.value);
        else if (run.aggregate_name == "median")
            medians_.push_back(it->second.value);
    }

    // The median of the reported runs; under --benchmark_report_aggregates_only
    // the runs themselves are not reported, and the library's median stands.
    bool Median(double& median) {
        std::vector<double>& from = samples_.empty() ? medians_ : samples_;
        if (from.empty()) return false;
        std::sort(from.begin(), from.end());
        median = from[from.size() / 2];
        return true;
    }

  private:
    std::vector<double> samples_;
    std::vector<double> medians_;
};

// Collects one counter of every benchmark while printing the table.
class CounterReporter : public benchmark::ConsoleReporter {
  public:
    explicit CounterReporter(std::string counter)
        : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular), counter_(std::move(counter)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) samples_.Take(r, counter_);
        ConsoleReporter::ReportRuns(runs);
    }

    bool Median(double& median) { return samples_.Median(median); }

  private:
    std::string counter_;
    CounterSamples samples_;
};

// For a figure without a baseline: runs the benchmarks, then prints one
// "goal ..." line from the median of the counter `counter` over the reported
// runs (the single run, or the runs under --benchmark_repetitions). `met`
// says whether the median meets the goal; `format` holds one %.Nf for the
// median and one %s for "met" / "NOT met".
template <class Met>
int RunWithGoalLine(int argc, char** argv, const std::string& counter, const char* format,
                    Met&& met) {
    CounterReporter reporter(counter);
    if (const int refused = RunReported(argc, argv, reporter)) return refused;
    if (double median = 0; reporter.Median(median)) {
        std::printf(format, median, met(median) ? "met" : "NOT met");
        std::fflush(stdout);
    }
    return 0;
}

// A figure with a goal beside the paired ratios: one counter of one
// benchmark, printed as a "goal ..." line from the median of its reported
// runs. `format` holds one %.Nf for the median and one %s for "met" /
// "NOT met".
struct CounterGoal {
    std::string benchmark;  // the benchmark function's name
    std::string counter;
    std::string format;
    std::function<bool(double)> met;
};

// The ratio lines of the paired benchmarks, then one line per counter goal.
class RatioAndGoalReporter : public RatioReporter {
  public:
    explicit RatioAndGoalReporter(std::vector<CounterGoal> goals)
        : goals_(std::move(goals)), samples_(goals_.size()) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            for (std::size_t i = 0; i < goals_.size(); ++i)
                if (r.run_name.function_name == goals_[i].benchmark)
                    samples_[i].Take(r, goals_[i].counter);
        RatioReporter::ReportRuns(runs);
    }

    void Finalize() override {
        RatioReporter::Finalize();
        for (std::size_t i = 0; i < goals_.size(); ++i) {
            if (double median = 0; samples_[i].Median(median))
                std::printf(goals_[i].format.c_str(), median,
                            goals_[i].met(median) ? "met" : "NOT met");
        }
        std::fflush(stdout);
    }

  private:
    std::vector<CounterGoal> goals_;
    std::vector<CounterSamples> samples_;  // one per goal
};

// main() of a benchmark program with paired ratios and counter goals.
inline int RunWithRatiosAndGoals(int argc, char** argv, std::vector<CounterGoal> goals) {
    RatioAndGoalReporter reporter(std::move(goals));
    return RunReported(argc, argv, reporter);
}

}  // namespace BenchSupport
