// Loading and saving a deck: a generated 5000-pair plain deck (each pair with
// a category, three hints, six choices, an answer code and its statistics
// record) and, given as arguments, any deck files ("bench_load deck.qzs ...").
#include "BenchAims.h"
#include "DeckBench.h"
#include "deck/PairHistory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <vector>

namespace {

// The program settings file of every load.
QTemporaryDir* SettingsFolder = nullptr;

// With records, as a deck opened before has them; without, every pair gets
// a new identifier as it loads.
enum class Records { Written, None };

class GeneratedDeck {
public:
    // With records, one per pair, or as many as asked for (a .qzd that has
    // grown far beyond its deck).
    explicit GeneratedDeck(Records records = Records::Written, int recordCount = MaxPairCount)
    {
        ResetDeckStore(*SettingsFolder);
        source = m_root.filePath(QStringLiteral("Big.qzs"));
        QByteArray text = "[Quorvane]\r\nIntroAudio=\r\n";
        text.reserve(MaxPairCount * 330);
        for (int pair = 1; pair <= MaxPairCount; ++pair) {
            const QByteArray n = QByteArray::number(pair);
            text += "Q" + n + "=<NAM>Category " + QByteArray::number(pair % 40) + "<MC1>first choice " + n
                + "<MC2>second choice<MC3>third choice<MC4>fourth 25%%<MC5>fifth choice<MC6>sixth choice"
                + "<HC1>a first hint<HC2>a second hint<HC3>a third hint%Which of these is the right answer to question " + n
                + "?^Think twice.\r\n";
            text += "A" + n + "=<FIB>" + QByteArray::number(1 + pair % 6) + "<HC1>a comment on the answer%The answer is choice "
                + QByteArray::number(1 + pair % 6) + " because of its << property.\r\n";
        }
        write(source, text);

        PointDeckAt(source);
        WriteSetUp(false, false);
        QFile data(Deck().DataFile);
        if (records == Records::Written && data.open(QIODevice::Append)) {
            QByteArray lines = "LastDayUsed=20260314\r\n";
            lines.reserve(qsizetype(recordCount) * 72);
            for (int pair = 1; pair <= recordCount; ++pair)
                lines += "Q&A" + QByteArray::number(pair) + "=20260301 1131   0 100000014300020260301143000"
                    + QByteArray::number(10000000 + pair % 10000000) + "       0\r\n";
            data.write(lines);
        }
    }
    ~GeneratedDeck() { ResetDeckStore(*SettingsFolder); }

    QString source;

private:
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QTemporaryDir m_root;
};

void loadCounters(benchmark::State& state, size_t heapBefore)
{
    struct rusage usage { };
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pairs"] = Deck().PairCount;
    state.counters["heap_MB"] = double(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

// With trimHeap, each load starts from a heap given back to the system, so
// that loads of different sizes all pay for the memory they touch.
void loadOnce(benchmark::State& state, const QString& source, bool trimHeap = false)
{
    const size_t heapBefore = mallinfo2().uordblks;
    for (auto _ : state) {
        state.PauseTiming();
        UnloadDeck();
        if (trimHeap)
            malloc_trim(0);
        PointDeckAt(source);
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadQZSFile());
    }
    loadCounters(state, heapBefore);
    UnloadDeck();
}

void BM_LoadPlain5000(benchmark::State& state)
{
    GeneratedDeck deck;
    loadOnce(state, deck.source);
}
BENCHMARK(BM_LoadPlain5000)->Unit(benchmark::kMillisecond);

void BM_LoadPlain5000NoRecords(benchmark::State& state)
{
    GeneratedDeck deck(Records::None);
    loadOnce(state, deck.source);
}
BENCHMARK(BM_LoadPlain5000NoRecords)->Unit(benchmark::kMillisecond);

// A .qzd of many more records than its deck has pairs opens in time and
// memory that grow with its size, no faster. Run one size per process for
// its peak memory.
void BM_LoadManyRecords(benchmark::State& state)
{
    GeneratedDeck deck(Records::Written, int(state.range(0)));
    loadOnce(state, deck.source, true);
}
BENCHMARK(BM_LoadManyRecords)->Arg(250000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same deck as a rich source whose pairs carry their identifiers, as a
// deck saved by the editor has them.
QString richCopy(const GeneratedDeck& deck)
{
    const QString rich = platform::winpath::withoutExtension(deck.source) + QStringLiteral(".qzu");
    PointDeckAt(deck.source);
    LoadQZSFile();
    // Saved under a new name, so written whatever changed.
    Deck().SourceFile = rich;
    Deck().SourceChanged = true;
    SaveQZSFile(true);
    UnloadDeck();
    PointDeckAt(rich);
    LoadQZSFile();
    SaveQZSFile(true);
    UnloadDeck();
    return rich;
}

void BM_LoadRich5000(benchmark::State& state)
{
    GeneratedDeck deck;
    loadOnce(state, richCopy(deck));
}
BENCHMARK(BM_LoadRich5000)->Unit(benchmark::kMillisecond);

void BM_SaveRich5000(benchmark::State& state)
{
    GeneratedDeck deck;
    PointDeckAt(richCopy(deck));
    LoadQZSFile();
    // An edited deck: the save writes the source too.
    Deck().DeckChanged = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveQZSFile(true));
    UnloadDeck();
}
BENCHMARK(BM_SaveRich5000)->Unit(benchmark::kMillisecond);

// Both sides of a pair as a study window loads them once the deck is open,
// its pictures looked for beside the deck.
void BM_LoadPairSides5000(benchmark::State& state)
{
    GeneratedDeck deck;
    PointDeckAt(deck.source);
    LoadQZSFile();
    int pairNo = 0;
    for (auto _ : state) {
        pairNo = pairNo % MaxPairCount + 1;
        benchmark::DoNotOptimize(LoadPairSide(u'Q', pairNo));
        benchmark::DoNotOptimize(LoadPairSide(u'A', pairNo));
    }
    UnloadDeck();
}
BENCHMARK(BM_LoadPairSides5000)->Unit(benchmark::kMicrosecond);

void BM_SavePlain5000(benchmark::State& state)
{
    GeneratedDeck deck;
    PointDeckAt(deck.source);
    LoadQZSFile();
    Deck().DeckChanged = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveQZSFile(false));
    UnloadDeck();
}
BENCHMARK(BM_SavePlain5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QTemporaryDir settings;
    SettingsFolder = &settings;
    // Deck files named on the command line are loaded as they are.
    QTemporaryDir copies;
    for (const auto& [file, copy] : CopyDeckArguments(argc, argv, copies)) {
        benchmark::RegisterBenchmark(("BM_LoadFile/" + file.toStdString()).c_str(), [copy = copy](benchmark::State& state) {
            ResetDeckStore(*SettingsFolder);
            loadOnce(state, copy);
        })->Unit(benchmark::kMillisecond);
    }
    RunBenchmarksAgainst({{"BM_LoadPlain5000NoRecords", 1.3, benchmark::kMillisecond, "BM_LoadPlain5000"},
        {"BM_LoadManyRecords/1000000", 4.4, benchmark::kMillisecond, "BM_LoadManyRecords/250000/iterations:3"},
        {"BM_LoadPlain5000", 15}, {"BM_LoadRich5000", 25}});
    benchmark::Shutdown();
    SettingsFolder = nullptr;
    return 0;
}
