/*
 * Times reading and writing a generated 5000-pair deck's settings, and formatting then parsing
 * pair statistics lines. GeneratedDeck clears the global, deck and set-up state, points the ini
 * file and the deck's files into a temporary folder, writes the settings with WriteSetUp and
 * appends the pair records to the same file. Each file benchmark builds its own GeneratedDeck, so
 * every run starts from reset state and resets again on exit. BM_StatLines touches no files.
 */
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/PairStatLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A deck of 5000 pairs whose .qzd holds every settings key and then one
// statistics record per pair, as a closed deck leaves it.
class GeneratedDeck {
public:
    GeneratedDeck()
    {
        ResetGlobals();
        ResetDeck();
        ResetSetUp();
        Globals().Today = 20260314;
        Globals().IniFile = m_root.filePath(QStringLiteral("QUORVANE.INI"));
        TDeckSession& deck = Deck();
        // All three names point at one file, so the records appended below sit in the file
        // WriteSetUp writes and ReadSetUp reads.
        deck.DataFile = deck.DeckDataFile = deck.StatsFile = m_root.filePath(QStringLiteral("Big.qzd"));
        deck.PairCount = MaxPairCount;
        deck.PairArraySize = MaxPairCount + PairArrayReserve;
        deck.LastDayUsedDate = 20260314;
        // Needs PairCount and PairArraySize set first.
        AllocatePairArrays(deck);
        WriteSetUp(false, false);

        QFile file(deck.DataFile);
        // On failure the file keeps only the settings WriteSetUp wrote.
        if (!file.open(QIODevice::Append))
            return;
        file.write("LastDayUsed=20260314\r\n");
        for (int pair = 1; pair <= MaxPairCount; ++pair)
            file.write("Q&A" + QByteArray::number(pair) + "=20260301 1131   0 100000014300020260301143000"
                + QByteArray::number(10000000 + pair) + "       0\r\n");
    }
    ~GeneratedDeck()
    {
        ResetSetUp();
        ResetDeck();
        ResetGlobals();
    }

private:
    // Members are destroyed after the destructor body, so the resets above run while this folder
    // still exists.
    QTemporaryDir m_root;
};

void BM_ReadSetUp(benchmark::State& state)
{
    GeneratedDeck deck;
    for (auto _ : state) {
        ReadSetUp();
        benchmark::DoNotOptimize(Deck().LoadResult);
    }
    // 1 when the last read ended with lrLoaded, 0 otherwise.
    state.counters["valid"] = Deck().LoadResult == lrLoaded;
}
BENCHMARK(BM_ReadSetUp)->Unit(benchmark::kMillisecond);

void BM_WriteSetUp(benchmark::State& state)
{
    GeneratedDeck deck;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSetUp(false, false));
}
BENCHMARK(BM_WriteSetUp)->Unit(benchmark::kMillisecond);

// The records of a 5000-pair deck formatted into one buffer and parsed back.
void BM_StatLines(benchmark::State& state)
{
    TPairStatLine line{{20260301, 3, 2, 143, 1, 12, 1, 1, 5, 93005, 20250101, 235959, 12345678, 0}};
    for (auto _ : state) {
        QByteArray out;
        out.reserve(MaxPairCount * 72);
        for (int pair = 1; pair <= MaxPairCount; ++pair) {
            AppendPairStatLine(out, pair, line);
            out.append("\r\n");
        }
        qint64 sum = 0;
        // Every line ends in "\r\n", so indexOf always finds a '\n' and each slice passed to
        // ParsePairStatLine still ends in '\r'.
        for (QByteArrayView rest = out; !rest.isEmpty();) {
            const qsizetype end = rest.indexOf('\n');
            // Summing the IDs keeps the parse from being optimised away; if every ID reads back,
            // the sum is 5000·5001/2 = 12502500.
            sum += ParsePairStatLine(rest.first(end)).Fields[sfPairID];
            rest = rest.sliced(end + 1);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_StatLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
