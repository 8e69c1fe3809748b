// Loading and saving a deck: a generated 5000-pair plain deck (each pair with
// a category, three hints, six choices, an answer code and its statistics
// record) and, given as arguments, any deck files ("bench_load deck.qzs ...").
#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/PairHistory.h"
#include "platform/WinPath.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <vector>

namespace {

// The deck store's state as a fresh run has it.
void resetStore()
{
    ResetGlobals();
    ResetDeck();
    ResetSetUp();
    ResetDeckDocuments();
    Globals().Today = 20260314;
}

void pointAt(const QString& source)
{
    TDeckSession& deck = Deck();
    deck.SourceFile = source;
    deck.DeckDataFile = deck.DataFile = deck.StatsFile = platform::winpath::withoutExtension(source) + QStringLiteral(".qzd");
    deck.CompiledKind = ckSource;
    deck.ReadOnlyDeck = false;
}

class GeneratedDeck {
public:
    GeneratedDeck()
    {
        resetStore();
        Globals().IniFile = m_root.filePath(QStringLiteral("QUORVANE.INI"));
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

        pointAt(source);
        WriteSetUp(false, false);
        QFile data(Deck().DataFile);
        if (data.open(QIODevice::Append)) {
            data.write("LastDayUsed=20260314\r\n");
            for (int pair = 1; pair <= MaxPairCount; ++pair)
                data.write("Q&A" + QByteArray::number(pair) + "=20260301 1131   0 100000014300020260301143000"
                    + QByteArray::number(10000000 + pair) + "       0\r\n");
        }
    }
    ~GeneratedDeck() { resetStore(); }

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

void unload()
{
    FreeQZSFile();
    ClearDeckDocuments();
}

void loadCounters(benchmark::State& state, size_t heapBefore)
{
    struct rusage usage { };
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pairs"] = Deck().PairCount;
    state.counters["heap_MB"] = double(mallinfo2().uordblks - heapBefore) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void loadOnce(benchmark::State& state, const QString& source)
{
    const size_t heapBefore = mallinfo2().uordblks;
    for (auto _ : state) {
        state.PauseTiming();
        unload();
        pointAt(source);
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadQZSFile());
    }
    loadCounters(state, heapBefore);
    unload();
}

void BM_LoadPlain5000(benchmark::State& state)
{
    GeneratedDeck deck;
    loadOnce(state, deck.source);
}
BENCHMARK(BM_LoadPlain5000)->Unit(benchmark::kMillisecond);

// The same deck as a rich source whose pairs carry their identifiers, as a
// deck saved by the editor has them.
QString richCopy(const GeneratedDeck& deck)
{
    const QString rich = platform::winpath::withoutExtension(deck.source) + QStringLiteral(".qzu");
    pointAt(deck.source);
    LoadQZSFile();
    // Saved under a new name, so written whatever changed.
    Deck().SourceFile = rich;
    Deck().SourceChanged = true;
    SaveQZSFile(true);
    unload();
    pointAt(rich);
    LoadQZSFile();
    SaveQZSFile(true);
    unload();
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
    pointAt(richCopy(deck));
    LoadQZSFile();
    // An edited deck: the save writes the source too.
    Deck().DeckChanged = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveQZSFile(true));
    unload();
}
BENCHMARK(BM_SaveRich5000)->Unit(benchmark::kMillisecond);

void BM_SavePlain5000(benchmark::State& state)
{
    GeneratedDeck deck;
    pointAt(deck.source);
    LoadQZSFile();
    Deck().DeckChanged = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveQZSFile(false));
    unload();
}
BENCHMARK(BM_SavePlain5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Deck files named on the command line are loaded as they are.
    std::vector<QString> files;
    for (int i = 1; i < argc; ++i)
        files.push_back(QString::fromLocal8Bit(argv[i]));
    // A load may add records to a deck's statistics, so copies are loaded.
    QTemporaryDir copies;
    for (const QString& file : files) {
        const QString copy = copies.filePath(platform::winpath::fileName(file));
        QFile::copy(file, copy);
        const QString data
            = platform::winpath::resolveExisting(platform::winpath::withoutExtension(file) + QStringLiteral(".qzd"));
        if (!data.isEmpty())
            QFile::copy(data, platform::winpath::withoutExtension(copy) + QStringLiteral(".qzd"));
        benchmark::RegisterBenchmark(("BM_LoadFile/" + file.toStdString()).c_str(), [copy](benchmark::State& state) {
            resetStore();
            loadOnce(state, copy);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
