#pragma once
// Starts the engine core for a benchmark program and reports a ratio of two
// measured benchmarks of the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Classes/EngineClassRows.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

namespace Bench {

inline bool StartEngine() {
    GetModuleRegistry().Register(&RegisterCoreModule);
    RegisterEngineClassRows(GetModuleRegistry());
    return InitializeEngineRuntime() && StartScriptRuntimeRegistration() && InitializeEngine() &&
           InitializeEngineGraphics();
}

// Keeps the real time per iteration of every benchmark run, next to the
// console output. With repetitions, a benchmark's time is the median of its
// repetitions (the "median" aggregate when only aggregates are reported), so
// a ratio is not one repetition against another; with
// --benchmark_enable_random_interleaving the repetitions of the two sides
// alternate and a drift of the machine's speed falls on both.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            if (run.run_type == Run::RT_Iteration)
                m_Times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                m_Medians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // "ratio: X" of a over b, when both ran.
    void PrintRatio(const std::string& label, const std::string& a, const std::string& b) const {
        const double r = Ratio(a, b);
        if (r > 0) std::printf("%s ratio: %.2f\n", label.c_str(), r);
    }

    // a's real time over b's, or 0 when either did not run.
    double Ratio(const std::string& a, const std::string& b) const {
        const double ta = Time(a), tb = Time(b);
        return ta > 0 && tb > 0 ? ta / tb : 0;
    }

    // The median of a benchmark's repetitions, or 0 when it did not run.
    double Time(const std::string& name) const {
        if (auto m = m_Medians.find(name); m != m_Medians.end()) return m->second;
        auto it = m_Times.find(name);
        if (it == m_Times.end() || it->second.empty()) return 0;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_Times;
    std::map<std::string, double> m_Medians;
};

// A ratio to print after the run: a's real time over b's.
struct Ratio {
    const char* label;
    const char* a;
    const char* b;
};

// The end of a benchmark program's main, once what it measures is set up:
// runs the benchmarks the command line selects, then prints each ratio.
inline int RunRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& ratio : ratios) reporter.PrintRatio(ratio.label, ratio.a, ratio.b);
    benchmark::Shutdown();
    return 0;
}

// The same over the started engine.
inline int RunWithRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
    if (!StartEngine()) return 1;
    return RunRatios(argc, argv, ratios);
}

}  // namespace Bench
