#include "BenchAims.h"
#include "deck/Random.h"
#include "deck/TextBuffer.h"
#include "platform/RandomSource.h"

#include <benchmark/benchmark.h>

// The run-time generator stirred again, as every pick does.
static void BM_Reseed(benchmark::State& state)
{
    for (auto _ : state) {
        platform::randomSource().reseed();
        benchmark::DoNotOptimize(platform::randomSource().uniform());
    }
}
BENCHMARK(BM_Reseed)->Unit(benchmark::kMicrosecond);

// A pair identifier as a deck load makes one for a pair without a record.
static void BM_PairIdentifier(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomString(8, 1));
}
BENCHMARK(BM_PairIdentifier)->Unit(benchmark::kMicrosecond);

static void BM_RandomBelow(benchmark::State& state)
{
    RandomBelow(100, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomBelow(5000, 0));
}
BENCHMARK(BM_RandomBelow);

// A statistics record line as the .qzd writer builds it.
static void BM_StatLineInTextBuffer(benchmark::State& state)
{
    for (auto _ : state) {
        TOstring line(80);
        line.Append(u"Q&A");
        line.AppendInt(4711, 0);
        line.Append(u"=");
        for (int width : {8, 2, 1, 4, 2, 2, 1, 1, 1, 6, 8, 6, 8, 8})
            line.AppendInt(width, width);
        benchmark::DoNotOptimize(line.Text());
    }
}
BENCHMARK(BM_StatLineInTextBuffer);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunBenchmarksAgainst({{"BM_Reseed", 1, benchmark::kMicrosecond}});
    benchmark::Shutdown();
    return 0;
}
