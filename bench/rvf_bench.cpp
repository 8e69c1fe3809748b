#include "rvf/Table.h"

#include <benchmark/benchmark.h>

using namespace rvf;

namespace {

constexpr int DeckRows = 5000;
constexpr int DeckCols = 29;

// A deck table as the plain-source loader builds it: one paragraph per filled cell.
void fillDeckTable(TRVTableItemInfo& table)
{
    for (int r = 0; r < table.RowCount(); ++r) {
        table.setCellText(r, 1, u"What is the capital of France?", 1);
        table.setCellText(r, 15, u"Paris", 2);
        table.setCellText(r, 28, u"12345678", 0);
    }
}

} // namespace

static void BM_BuildDeckTable(benchmark::State& state)
{
    Document doc;
    for (auto _ : state) {
        TRVTableItemInfo table(DeckRows, DeckCols, doc);
        fillDeckTable(table);
        benchmark::DoNotOptimize(table.Cell(DeckRows - 1, 28).ItemCount());
    }
}
BENCHMARK(BM_BuildDeckTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
