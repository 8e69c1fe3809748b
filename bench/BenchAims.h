#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// The figures a benchmark program is held to. After the usual table each
// figure is printed again beside its aim, so that a slowdown is seen at a
// glance. With repetitions the median is the figure.

struct TBenchAim {
    TBenchAim(std::string figure_, double limit_, benchmark::TimeUnit unit_ = benchmark::kMillisecond, std::string base_ = {})
        : figure(std::move(figure_))
        , limit(limit_)
        , unit(unit_)
        , base(std::move(base_))
    {
    }
    std::string figure; // a benchmark's name, or the start of the names it covers
    double limit; // time per iteration in unit; with a base, a multiple of the base's time
    benchmark::TimeUnit unit;
    std::string base; // the benchmark whose time the limit multiplies, or none
};

// A figure a benchmark works out from samples of its own (a median, a 90th
// percentile), in seconds; it is printed as "<benchmark>/<name>" and held to
// the aims as the benchmarks' own times are.
inline const std::string FigureCounterPrefix = "figure:";

inline void SetFigure(benchmark::State& state, const std::string& name, double seconds)
{
    state.counters[FigureCounterPrefix + name] = seconds;
}

// A size a benchmark measures (a peak of memory), in bytes; printed as
// "<benchmark>/<name>" in megabytes, and held to aims given as multiples of
// another size.
inline const std::string SizeCounterPrefix = "size:";

inline void SetSizeFigure(benchmark::State& state, const std::string& name, double bytes)
{
    state.counters[SizeCounterPrefix + name] = bytes;
}

// The sample at the fraction (0.5 the median, 0.9 the 90th percentile) of the
// samples' order; 0 when there are none.
inline double SampleAt(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    const auto at = samples.begin() + std::ptrdiff_t(fraction * double(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

class TAimReporter final : public benchmark::ConsoleReporter {
public:
    explicit TAimReporter(std::vector<TBenchAim> aims)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None)
        , m_aims(std::move(aims))
    {
    }

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.error_occurred || !(median || single))
                continue;
            const std::string name = run.run_name.str();
            keep(name, run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit), run.time_unit);
            for (const auto& [counter, value] : run.counters) {
                if (counter.compare(0, FigureCounterPrefix.size(), FigureCounterPrefix) == 0)
                    keep(name + "/" + counter.substr(FigureCounterPrefix.size()), value.value, run.time_unit);
                if (counter.compare(0, SizeCounterPrefix.size(), SizeCounterPrefix) == 0) {
                    keep(name + "/" + counter.substr(SizeCounterPrefix.size()), value.value, run.time_unit);
                    m_sizes.insert(m_order.back());
                }
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-58s %14s %30s\n", "figure", "measured", "aim");
        for (const std::string& name : m_order)
            printFigure(name);
        std::fflush(stdout);
    }

private:
    void keep(const std::string& name, double seconds, benchmark::TimeUnit unit)
    {
        m_order.push_back(name);
        m_seconds[name] = seconds;
        m_units[name] = unit;
    }

    // The aim of the longest figure the name starts with.
    const TBenchAim* aimOf(const std::string& name) const
    {
        const TBenchAim* found = nullptr;
        for (const TBenchAim& aim : m_aims)
            if (name.compare(0, aim.figure.size(), aim.figure) == 0 && (!found || aim.figure.size() > found->figure.size()))
                found = &aim;
        return found;
    }

    std::string inUnitOf(const std::string& name, double value, benchmark::TimeUnit unit) const
    {
        if (!m_sizes.count(name))
            return inUnit(value, unit);
        char text[48];
        std::snprintf(text, sizeof text, "%.1f MB", value / 1e6);
        return text;
    }

    static std::string inUnit(double seconds, benchmark::TimeUnit unit)
    {
        const double value = seconds * benchmark::GetTimeUnitMultiplier(unit);
        char text[48];
        std::snprintf(text, sizeof text, "%.*f %s",
            value >= 100      ? 0
                : value >= 10 ? 1
                              : 2,
            value, benchmark::GetTimeUnitString(unit));
        return text;
    }

    void printFigure(const std::string& name) const
    {
        const double seconds = m_seconds.at(name);
        const TBenchAim* aim = aimOf(name);
        const benchmark::TimeUnit unit = aim ? aim->unit : m_units.at(name);
        std::string limitText = "-";
        const char* verdict = "";
        if (aim) {
            double limit = aim->limit / benchmark::GetTimeUnitMultiplier(aim->unit);
            limitText = "< " + inUnit(limit, unit);
            if (!aim->base.empty()) {
                const auto base = m_seconds.find(aim->base);
                limit = base == m_seconds.end() ? -1 : aim->limit * base->second;
                char ratio[64];
                std::snprintf(ratio, sizeof ratio, "< %.2gx %s", aim->limit, aim->base.c_str());
                limitText = ratio;
            }
            verdict = limit < 0 ? "  (no base)" : seconds < limit ? "  ok" : "  OVER AIM";
        }
        std::printf("%-58s %14s %30s%s\n", name.c_str(), inUnitOf(name, seconds, unit).c_str(), limitText.c_str(), verdict);
    }

    std::vector<TBenchAim> m_aims;
    std::vector<std::string> m_order;
    std::map<std::string, double> m_seconds;
    std::map<std::string, benchmark::TimeUnit> m_units;
    std::set<std::string> m_sizes;
};

// Runs the benchmarks that the command line selects and prints their figures
// against the aims.
inline void RunBenchmarksAgainst(std::vector<TBenchAim> aims)
{
    TAimReporter reporter(std::move(aims));
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
