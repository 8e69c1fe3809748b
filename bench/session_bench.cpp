// A deck session under the offscreen platform: opening a 5000-pair deck the
// way the command line opens it (names, settings, load, first pick) and
// closing it with the close-deck command (settings, statistics and source
// written back), plain and rich.
#include "GuiBench.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "platform/SpecialFolders.h"
#include "shell/TFMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 5000 pairs, each with a category, a hint, four choices and a comment.
QByteArray PlainDeck()
{
    QByteArray text = "[Quorvane]\r\nIntroAudio=\r\n";
    text.reserve(MaxPairCount * 220);
    for (int pair = 1; pair <= MaxPairCount; ++pair) {
        const QByteArray n = QByteArray::number(pair);
        text += "Q" + n + "=<NAM>Chapter " + QByteArray::number(pair % 25) + "<HC1>Think of chapter "
            + QByteArray::number(pair % 25) + ".<MC1>alpha<MC2>beta<MC3>gamma<MC4>delta%Which letter belongs to item " + n
            + "?\r\n";
        text += "A" + n + "=<FIB>" + QByteArray::number(1 + pair % 4) + "<HC1>See the table of letters.%Letter "
            + QByteArray::number(1 + pair % 4) + " of the list.\r\n";
    }
    return text;
}

class SessionBench {
public:
    SessionBench()
    {
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchFile(m_root.filePath(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/QUORVANE.INI")),
            "[QUORVANE]\r\nEnableStartupTips=0\r\n");
        plain = m_root.filePath(QStringLiteral("Decks/Letters.qzs"));
        rich = m_root.filePath(QStringLiteral("Decks/Letters.qzu"));
        WriteBenchFile(plain, PlainDeck());
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        // The first open writes the deck's fresh data file; a rich copy is the
        // same deck written back as a rich source.
        open(plain);
        Deck().SourceFile = rich;
        Deck().IsRichSource = true;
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
        return Deck().DeckOpen && Deck().PairCount == MaxPairCount;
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
    state.counters["pairs"] = MaxPairCount;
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

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, Bench);
}
