// A deck session under the offscreen platform: opening a 5000-pair deck the
// way the command line opens it (names, settings, load, first pick) and
// closing it with the close-deck command (settings, statistics and source
// written back), plain and rich, and the same for the deck files named as
// arguments ("bench_session deck.qzs ...").
#include "BenchAims.h"
#include "DeckBench.h"
#include "GuiBench.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "platform/SpecialFolders.h"
#include "shell/TFMain.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class SessionBench {
public:
    SessionBench()
    {
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchFile(m_root.filePath(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/QUORVANE.INI")),
            "[QUORVANE]\r\nEnableStartupTips=0\r\n");
        plain = m_root.filePath(QStringLiteral("Decks/Letters.qzs"));
        rich = m_root.filePath(QStringLiteral("Decks/Letters.qzu"));
        WriteBenchFile(plain, GeneratedPlainDeck());
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        // The first open writes the deck's fresh data file; a rich copy is the
        // same deck written back as a rich source.
        open(plain);
        Deck().SourceFile = rich;
        Deck().IsRichSource = true;
        // Saved under a new name, so written whatever changed.
        Deck().SourceChanged = true;
        main->FileExitQAClick();
    }
    ~SessionBench()
    {
        main.reset();
        platform::setSpecialFolderRoot({});
    }

    bool open(const QString& deck)
    {
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
        return Deck().DeckOpen && Deck().PairCount > 0;
    }

    QString plain;
    QString rich;
    std::unique_ptr<TFMain> main;

private:
    QTemporaryDir m_root;
};

SessionBench* Bench = nullptr;

void OpenThenClose(benchmark::State& state, const QString& deck)
{
    for (auto _ : state) {
        if (!Bench->open(deck)) {
            state.SkipWithError("the deck did not open");
            break;
        }
        Bench->main->FileExitQAClick();
    }
    state.counters["pairs"] = Deck().PairCount;
}

// The close-deck command alone: settings, statistics and source written back.
void CloseOnly(benchmark::State& state, const QString& deck)
{
    int pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool opened = Bench->open(deck);
        pairs = Deck().PairCount;
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("the deck did not open");
            break;
        }
        Bench->main->FileExitQAClick();
    }
    state.counters["pairs"] = pairs;
}

void BM_OpenThenClosePlain5000(benchmark::State& state)
{
    OpenThenClose(state, Bench->plain);
}
BENCHMARK(BM_OpenThenClosePlain5000)->Unit(benchmark::kMillisecond);

void BM_OpenThenCloseRich5000(benchmark::State& state)
{
    OpenThenClose(state, Bench->rich);
}
BENCHMARK(BM_OpenThenCloseRich5000)->Unit(benchmark::kMillisecond);

void BM_ClosePlain5000(benchmark::State& state)
{
    CloseOnly(state, Bench->plain);
}
BENCHMARK(BM_ClosePlain5000)->Unit(benchmark::kMillisecond);

void BM_CloseRich5000(benchmark::State& state)
{
    CloseOnly(state, Bench->rich);
}
BENCHMARK(BM_CloseRich5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir copies;
    return RunWindowBenchmarks(argc, argv, Bench, {{"BM_Close", 30}}, [&copies](int count, char** arguments) {
        for (const auto& [file, copy] : CopyDeckArguments(count, arguments, copies)) {
            benchmark::RegisterBenchmark(("BM_OpenThenCloseFile/" + file.toStdString()).c_str(),
                [copy = copy](benchmark::State& state) { OpenThenClose(state, copy); })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_CloseFile/" + file.toStdString()).c_str(), [copy = copy](benchmark::State& state) {
                CloseOnly(state, copy);
            })->Unit(benchmark::kMillisecond);
        }
    });
}
