#pragma once
// Starts the engine core for a benchmark program and reports a ratio of two
// measured benchmarks of the same run.
#include <benchmark/benchmark.h>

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
// console output.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // "ratio: X" of a over b, when both ran.
    void PrintRatio(const std::string& label, const std::string& a, const std::string& b) const {
        auto ia = m_Times.find(a);
        auto ib = m_Times.find(b);
        if (ia == m_Times.end() || ib == m_Times.end() || ib->second <= 0) return;
        std::printf("%s ratio: %.2f\n", label.c_str(), ia->second / ib->second);
    }

    // a's real time over b's, or 0 when either did not run.
    double Ratio(const std::string& a, const std::string& b) const {
        auto ia = m_Times.find(a);
        auto ib = m_Times.find(b);
        if (ia == m_Times.end() || ib == m_Times.end() || ib->second <= 0) return 0;
        return ia->second / ib->second;
    }

private:
    std::map<std::string, double> m_Times;
};

// A ratio to print after the run: a's real time over b's.
struct Ratio {
    const char* label;
    const char* a;
    const char* b;
};

// The main of a benchmark program over the started engine: runs the
// benchmarks the command line selects, then prints each ratio.
inline int RunWithRatios(int argc, char** argv, std::initializer_list<Ratio> ratios) {
    if (!StartEngine()) return 1;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& ratio : ratios) reporter.PrintRatio(ratio.label, ratio.a, ratio.b);
    benchmark::Shutdown();
    return 0;
}

}  // namespace Bench
