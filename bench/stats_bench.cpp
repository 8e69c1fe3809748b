// Opening File Statistics on a 5000-pair deck under the offscreen platform:
// the window counts every pair (categories, states, marks, boxes, counters)
// and is shown, in study and in Leitner mode.
#include "GuiBench.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/DeckStatistics.h"
#include "platform/SpecialFolders.h"
#include "shell/TFMain.h"
#include "shell/TFStats.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 5000 standard pairs in 40 categories.
QByteArray PlainDeck()
{
    QByteArray text = "[Quorvane]\r\nIntroAudio=\r\n";
    for (int pair = 1; pair <= MaxPairCount; ++pair) {
        const QByteArray n = QByteArray::number(pair);
        // pair % 40 gives categories 0 to 39, so pair 40 falls in Chapter 0 and pair 41 in Chapter
        // 1.
        text += "Q" + n + "=<NAM>Chapter " + QByteArray::number(pair % 40) + "%Question " + n + "\r\nA" + n + "=Answer " + n
            + "\r\n";
    }
    return text;
}

class StatsBench {
public:
    StatsBench()
    {
        // Set before anything is written, so the ini and deck land under the temporary root the
        // program reads from.
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchFile(m_root.filePath(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/QUORVANE.INI")),
            "[QUORVANE]\r\nEnableStartupTips=0\r\n");
        const QString deck = m_root.filePath(QStringLiteral("Decks/Chapters.qzs"));
        WriteBenchFile(deck, PlainDeck());
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        // The main window is created and shown before the deck is opened.
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
        // Statistics as a deck gathers them over weeks of study.
        TDeckSession& d = Deck();
        // Arrays are indexed from 1 to PairCount; if the deck did not open the loop does nothing.
        // Pair 12, for example, gets history 0, status 0, box 0, correct today 2, 12 correct and
        // 12 incorrect.
        for (int n = 1; n <= d.PairCount; ++n) {
            const auto i = std::size_t(n);
            d.HistoryState[i] = n % 3;
            d.PairStatus[i] = n % 4;
            d.LeitnerBox[i] = n % 6;
            d.CorrectToday[i] = n % 5;
            d.CorrectSLC[i] = n % 90;
            d.IncorrectSLC[i] = n % 30;
        }
        window = std::make_unique<TFStats>(main.get());
    }
    // The window is released before the main window it was given, and the folder root is cleared
    // last.
    ~StatsBench()
    {
        window.reset();
        main.reset();
        platform::setSpecialFolderRoot({});
    }

    std::unique_ptr<TFMain> main;
    std::unique_ptr<TFStats> window;

private:
    QTemporaryDir m_root;
};

StatsBench* Bench = nullptr;

void OpenStatistics(benchmark::State& state, int mode)
{
    // A deck that did not load all 5000 pairs would time a different count, so the run is skipped.
    if (Deck().PairCount != MaxPairCount) {
        state.SkipWithError("the deck did not open");
        return;
    }
    SetUp().QAMode = mode;
    for (auto _ : state) {
        // Each pass counts again in FormShow, shows, lets the paint happen and hides, so the next
        // show repeats the whole path.
        Bench->window->FormShow();
        Bench->window->show();
        QCoreApplication::processEvents();
        Bench->window->hide();
    }
    state.counters["pairs"] = MaxPairCount;
}

void BM_FileStatistics5000(benchmark::State& state)
{
    OpenStatistics(state, qmHistory);
}
BENCHMARK(BM_FileStatistics5000)->Unit(benchmark::kMillisecond);

void BM_FileStatisticsLeitner5000(benchmark::State& state)
{
    OpenStatistics(state, qmLeitner);
}
BENCHMARK(BM_FileStatisticsLeitner5000)->Unit(benchmark::kMillisecond);

// The count alone, without the window.
void BM_CountFileStatistics5000(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CountFileStatistics());
}
BENCHMARK(BM_CountFileStatistics5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, Bench);
}
