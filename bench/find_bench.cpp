// Find over a 5000-pair deck: which pairs hold a text, searched to the end of
// the deck without a match (every searched cell of every pair read), with and
// without whole words and case.
#include "BenchAims.h"
#include "WordDeck.h"
#include "deck/PairSearch.h"

#include <benchmark/benchmark.h>

static void BM_FindOver5000Pairs(benchmark::State& state)
{
    WordSource words;
    if (words.empty()) {
        state.SkipWithError("no English dictionary to take words from");
        return;
    }
    MakeWordDeck(words);
    const TFindOptions options{state.range(0) == 1, state.range(0) == 1, true};
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPairInRange(1, MaxPairCount, true, QStringLiteral("quorvane"), options));
    state.SetLabel(options.MatchCase ? "match case, whole words" : "any case");
}
BENCHMARK(BM_FindOver5000Pairs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunBenchmarksAgainst({{"BM_FindOver5000Pairs", 50}});
    benchmark::Shutdown();
    return 0;
}
