// Structural edits of a 5000-pair rich deck with its statistics and one
// student's file: inserting and deleting the first pair (the table row, the
// per-pair arrays, the companions and the student's file kept in step), the
// same followed by the save and reopen that the editor does after each, and
// Save As of the plain deck as a rich one (the whole command: the new
// source, the statistics, the file set, and the deck opened again).
#include "GuiBench.h"
#include "deck/DeckFileSet.h"
#include "deck/DeckSession.h"
#include "deck/Globals.h"
#include "deck/PairEdits.h"
#include "deck/PairHistory.h"
#include "deck/PairStatLine.h"
#include "platform/SpecialFolders.h"
#include "shell/TFMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds the plain deck source: a section header, then a Q line and an A line for each pair from 1
// to MaxPairCount, each ended by CRLF. The chapter is pair % 25 and the answer's letter is 1 +
// pair % 4, so pair 7 gets chapter 7 and letter 4, and pair 25 gets chapter 0 and letter 2.
QByteArray PlainDeck()
{
    QByteArray text = "[Quorvane]\r\nIntroAudio=\r\n";
    for (int pair = 1; pair <= MaxPairCount; ++pair) {
        const QByteArray n = QByteArray::number(pair);
        text += "Q" + n + "=<NAM>Chapter " + QByteArray::number(pair % 25) + "<HC1>A hint.%Which letter belongs to item " + n
            + "?\r\nA" + n + "=Letter " + QByteArray::number(1 + pair % 4) + " of the list.\r\n";
    }
    return text;
}

// Builds the student's file: a header section, then one statistics line per pair from
// AppendPairStatLine. Only the fourth field (pair % 7) and the thirteenth (30000000 + pair) change
// from pair to pair.
QByteArray StudentFile()
{
    QByteArray out = "[QUORVANE]\r\nLastDayUsed=20260310\r\n";
    for (int pair = 1; pair <= MaxPairCount; ++pair) {
        AppendPairStatLine(
            out, pair, TPairStatLine{{20260310, 0, 1, pair % 7, 0, 0, 0, 0, 0, 93005, 20260101, 120000, 30000000 + pair, 0}});
        out += "\r\n";
    }
    return out;
}

// Answers the save dialog with the name it is given.
class SaveAsPrompt final : public platform::Prompt {
public:
    // Every message box is answered No and every input box is cancelled; the file request returns
    // target, and any other dialog gets {1, {}}.
    platform::MsgAnswer message(const platform::MessageRequest&) override { return platform::MsgAnswer::No; }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return target; }
    platform::DialogResult dialog(const platform::DialogRequest&) override { return {1, {}}; }
    // BM_SaveAsPlainToRich5000 sets this to a fresh path under Copies before each Save As.
    QString target;
};

class EditsBench {
public:
    EditsBench()
    {
        // The root is redirected first, so the settings file written next and the special folders
        // TFMain uses both resolve inside m_root.
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchFile(m_root.filePath(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/QUORVANE.INI")),
            "[QUORVANE]\r\nEnableStartupTips=0\r\n");
        plain = m_root.filePath(QStringLiteral("Decks/Letters.qzs"));
        rich = m_root.filePath(QStringLiteral("Rich/Letters.qzu"));
        WriteBenchFile(plain, PlainDeck());
        WriteBenchFile(m_root.filePath(QStringLiteral("Rich/LettersABCD.qzd")), StudentFile());
        QDir().mkpath(m_root.filePath(QStringLiteral("Copies")));
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        // The plain deck is opened once and then repointed. The source moves to Rich, and the
        // data, statistics and deck data files all move to Rich/Letters.qzd. SourceChanged makes
        // the close below write the deck out as a rich source next to the student's file.
        open(plain);
        // The rich deck: the plain one written as a rich source, with its statistics.
        Deck().SourceFile = rich;
        Deck().DataFile = Deck().StatsFile = Deck().DeckDataFile = m_root.filePath(QStringLiteral("Rich/Letters.qzd"));
        Deck().IsRichSource = true;
        Deck().SourceChanged = true;
        main->FileExitQAClick();
    }
    ~EditsBench()
    {
        // main is destroyed first, while the folder root still points into m_root; m_root itself
        // is destroyed only after this body.
        main.reset();
        platform::setSpecialFolderRoot({});
    }

    bool open(const QString& deck)
    {
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
        // Succeeds only with exactly MaxPairCount pairs, so reopening a deck that still holds an
        // inserted pair gives false.
        return Deck().DeckOpen && Deck().PairCount == MaxPairCount;
    }
    QString path(const QString& relative) const { return m_root.filePath(relative); }

    QString plain;
    QString rich;
    std::unique_ptr<TFMain> main;

private:
    QTemporaryDir m_root;
};

EditsBench* Bench = nullptr;

void InsertFirst()
{
    // The post-increment leaves count at the size before the edit (5000 gives count 5000 and
    // PairCount 5001), and the count rises before InsertPair runs.
    const int count = Deck().PairCount++;
    InsertPair(0);
    ApplyPendingPairEdits();
    UpdateMultiUserFiles(1, 0, count);
}

void DeleteFirst()
{
    // Unlike InsertFirst, the count drops only after DeletePair. Both functions pass
    // UpdateMultiUserFiles the count from before the edit.
    const int count = Deck().PairCount;
    DeletePair(1);
    --Deck().PairCount;
    ApplyPendingPairEdits();
    UpdateMultiUserFiles(0, 1, count);
}

void BM_InsertFirstPairRich5000(benchmark::State& state)
{
    if (!Bench->open(Bench->rich)) {
        state.SkipWithError("the deck did not open");
        return;
    }
    // Only the insert is timed. The untimed delete brings the deck back to MaxPairCount pairs, so
    // every iteration starts from the same deck.
    for (auto _ : state) {
        InsertFirst();
        state.PauseTiming();
        DeleteFirst();
        state.ResumeTiming();
    }
    Bench->main->FileExitQAClick();
}
BENCHMARK(BM_InsertFirstPairRich5000)->Unit(benchmark::kMillisecond);

void BM_DeleteFirstPairRich5000(benchmark::State& state)
{
    if (!Bench->open(Bench->rich)) {
        state.SkipWithError("the deck did not open");
        return;
    }
    // This mirrors the insert benchmark: the delete is timed and the untimed insert restores the
    // count.
    for (auto _ : state) {
        DeleteFirst();
        state.PauseTiming();
        InsertFirst();
        state.ResumeTiming();
    }
    Bench->main->FileExitQAClick();
}
BENCHMARK(BM_DeleteFirstPairRich5000)->Unit(benchmark::kMillisecond);

// As the editor does it: the change, then the deck closed (saved) and opened again.
void BM_InsertFirstPairSavedAndReopenedRich5000(benchmark::State& state)
{
    if (!Bench->open(Bench->rich)) {
        state.SkipWithError("the deck did not open");
        return;
    }
    for (auto _ : state) {
        // Set on every iteration before the edit, and cleared only after the loop.
        Deck().ReturningFromEditor = true;
        InsertFirst();
        // The close and the reopen are part of the timed step. At this point the deck holds
        // MaxPairCount + 1 pairs, so open returns false here.
        Bench->main->FileExitQAClick();
        Bench->open(Bench->rich);
        state.PauseTiming();
        // Untimed: deleting, saving and reopening bring the deck back to MaxPairCount pairs for
        // the next iteration.
        DeleteFirst();
        Bench->main->FileExitQAClick();
        Bench->open(Bench->rich);
        state.ResumeTiming();
    }
    Deck().ReturningFromEditor = false;
    Bench->main->FileExitQAClick();
}
BENCHMARK(BM_InsertFirstPairSavedAndReopenedRich5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SaveAsPlainToRich5000(benchmark::State& state)
{
    SaveAsPrompt prompt;
    // The prompt installed here answers the Save As file request, and the previous prompt is
    // restored after the loop.
    platform::Prompt* previous = platform::setPrompt(&prompt);
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration uses a new name (Letters1.qzu, Letters2.qzu and so on) and reopens the
        // plain deck, both outside the timing.
        prompt.target = Bench->path(QStringLiteral("Copies/Letters%1.qzu").arg(++saved));
        Bench->open(Bench->plain);
        state.ResumeTiming();
        // Only the Save As command is timed.
        Bench->main->FileSaveAsClick();
        state.PauseTiming();
        // After Save As, the session should be on the new source and still hold all MaxPairCount
        // pairs.
        if (Deck().SourceFile != prompt.target || Deck().PairCount != MaxPairCount)
            state.SkipWithError("the deck was not saved as a rich one");
        Bench->main->FileExitQAClick();
        // Untimed: the copy is closed and its file set is passed to DeleteQZSFileSet before the
        // next name is used.
        DeleteQZSFileSet(prompt.target, false);
        state.ResumeTiming();
    }
    platform::setPrompt(previous);
}
BENCHMARK(BM_SaveAsPlainToRich5000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, Bench,
        {{"BM_InsertFirstPairRich5000", 20}, {"BM_DeleteFirstPairRich5000", 20}, {"BM_SaveAsPlainToRich5000", 200}});
}
