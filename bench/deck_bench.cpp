#include "deck/Random.h"
#include "deck/TextBuffer.h"

#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
