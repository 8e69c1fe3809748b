// One study step through the real windows under the offscreen platform, on a
// 5000-pair deck: the answer given in the question window, judged and shown
// in the answer window, left with its verdict (recorded), the next pair picked
// and the question window shown again.
#include "GuiBench.h"
#include "deck/DeckSession.h"
#include "platform/SpecialFolders.h"
#include "shell/MainBlock.h"
#include "shell/TFMain.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 5000 pairs of one kind: plain questions and answers, or four choices.
QByteArray Deck5000(bool choices)
{
    // The text starts with the deck's header section, and each pair adds a question line and an
    // answer line, both ending in CRLF.
    QByteArray text = "[Quorvane]\r\nIntroAudio=\r\n";
    // Pairs are numbered from 1 through MaxPairCount inclusive, so open() can check that the
    // loaded count equals MaxPairCount.
    for (int pair = 1; pair <= MaxPairCount; ++pair) {
        const QByteArray n = QByteArray::number(pair);
        // In a choice pair the chapter number is pair % 25 (0 to 24), and the number after the
        // answer's <FIB> tag is 1 + pair % 4, so pair 7 gives 4 and pair 8 gives 1.
        if (choices)
            text += "Q" + n + "=<NAM>Chapter " + QByteArray::number(pair % 25)
                + "<MC1>alpha<MC2>beta<MC3>gamma<MC4>delta%Which letter belongs to item " + n + "?\r\nA" + n + "=<FIB>"
                + QByteArray::number(1 + pair % 4) + "%Letter " + QByteArray::number(1 + pair % 4) + " of the list.\r\n";
        else
            text += "Q" + n + "=What is the name of item " + n + "?\r\nA" + n + "=Item " + n + " is called item " + n + ".\r\n";
    }
    return text;
}

class StudyBench {
public:
    StudyBench()
    {
        // The folder root is set before the settings file and decks are written and before TFMain
        // is constructed, so everything lands under the temporary directory.
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchFile(m_root.filePath(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/QUORVANE.INI")),
            "[QUORVANE]\r\nEnableStartupTips=0\r\n");
        plain = m_root.filePath(QStringLiteral("Decks/Plain.qzs"));
        choices = m_root.filePath(QStringLiteral("Decks/Choices.qzs"));
        WriteBenchFile(plain, Deck5000(false));
        WriteBenchFile(choices, Deck5000(true));
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        CreateLongLivedWindows(*main, {QStringLiteral("quorvane")});
    }
    ~StudyBench()
    {
        // A deck still open is closed while the main window exists; the folder root is reset only
        // after main is gone.
        if (Deck().DeckOpen)
            main->FileExitQAClick();
        main.reset();
        platform::setSpecialFolderRoot({});
    }

    bool open(const QString& deck)
    {
        // The list mirrors a command line: program name first, then the deck path.
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
        // Succeeds only when the deck is open with exactly MaxPairCount pairs and the question
        // window is visible; nothing waits for a paint.
        return Deck().DeckOpen && Deck().PairCount == MaxPairCount && main->FQuestion->isVisible();
    }

    QString plain;
    QString choices;
    std::unique_ptr<TFMain> main;

private:
    QTemporaryDir m_root;
};

StudyBench* Bench = nullptr;

void StudyStep(benchmark::State& state, bool choices)
{
    if (!Bench->open(choices ? Bench->choices : Bench->plain)) {
        state.SkipWithError("the deck did not open");
        return;
    }
    TFQuestion* question = Bench->main->FQuestion;
    TFAnswer* answer = Bench->main->FAnswer;
    // Each iteration is one whole step; the two window pointers are fetched once, before the loop.
    for (auto _ : state) {
        // A choice step clicks choice 1, submits, then moves on; a plain step shows the answer and
        // marks it correct.
        if (choices) {
            question->BBMCClick(1);
            question->BBMCAllClick();
            answer->BBNextQClick();
        } else {
            question->BBDispAnsClick();
            answer->BBCorrectClick();
        }
        if (!question->isVisible() || !Deck().DeckOpen) {
            state.SkipWithError("the question window did not come back");
            break;
        }
    }
    state.counters["pairs"] = MaxPairCount;
    Bench->main->FileExitQAClick();
}

void BM_StudyStepPlain5000(benchmark::State& state)
{
    StudyStep(state, false);
}
BENCHMARK(BM_StudyStepPlain5000)->Unit(benchmark::kMillisecond);

void BM_StudyStepChoice5000(benchmark::State& state)
{
    StudyStep(state, true);
}
BENCHMARK(BM_StudyStepChoice5000)->Unit(benchmark::kMillisecond);

} // namespace

// Only the plain step gets an aim, 16 ms; the choice benchmark runs with none.
int main(int argc, char** argv)
{
    // One frame for a plain pair.
    return RunWindowBenchmarks(argc, argv, Bench, {{"BM_StudyStepPlain5000", 16}});
}
