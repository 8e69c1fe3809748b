#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/MediaFiles.h"
#include "deck/MultipleChoice.h"
#include "deck/ProgramSettings.h"
#include "deck/Warnings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A plain deck of 5000 standard pairs in 50 categories, loaded.
bool loadLargeDeck(const QTemporaryDir& dir)
{
    QByteArray source = "[Quorvane]\r\nIntroAudio=\r\n";
    for (int k = 1; k <= MaxPairCount; ++k) {
        const QByteArray n = QByteArray::number(k);
        source += "Q" + n + "=<NAM>Category " + QByteArray::number(k % 50) + "%What is number " + n + "?\r\nA" + n
            + "=It is the answer numbered " + n + ".\r\n";
    }
    const QString file = dir.filePath(QStringLiteral("Large.qzs"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size())
        return false;
    out.close();
    Globals().IniFile = dir.filePath(QStringLiteral("QUORVANE.INI"));
    TDeckSession& deck = Deck();
    deck.SourceFile = file;
    deck.DeckFolder = dir.path();
    deck.DeckDataFile = deck.DataFile = deck.StatsFile = dir.filePath(QStringLiteral("Large.qzd"));
    // The delay warning is not what is measured.
    ProgramSettings().WarningDlgEnable[wpAutoMultipleChoice - 1] = u'0';
    return LoadQZSFile() && deck.PairCount == MaxPairCount;
}

} // namespace

// The pool rebuilt from scratch and the wrong choices of one question drawn.
static void BM_BuildAutoMCPoolAndPick(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!loadLargeDeck(dir)) {
        state.SkipWithError("the deck did not load");
        return;
    }
    TDeckDocuments& docs = DeckDocuments();
    for (auto _ : state) {
        BuildAutoMCPool();
        LoadPairSide(u'A', 2500);
        rvf::TRVTableCellData& right = *docs.WorkCells[1];
        right.clear();
        for (const rvf::TCustomRVItemInfo& item : *docs.CurrentPair.TextCell)
            right.appendItem(item);
        LoadPairSide(u'Q', 2500);
        docs.CurrentPair.OptionCells[0] = &right;
        benchmark::DoNotOptimize(PickAutoMCChoices());
    }
    FreeAutoMCPool();
}
BENCHMARK(BM_BuildAutoMCPoolAndPick)->Unit(benchmark::kMillisecond);

// A stored picture name resolved in a deck folder of 5000 files: as stored on
// another machine, in another case, and missing from the folder altogether
// (found in the shared-files folder after every other place was tried).
static void BM_ValidateFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString deckFolder = dir.filePath(QStringLiteral("deck"));
    const QString shared = dir.filePath(QStringLiteral("shared"));
    QDir().mkpath(deckFolder);
    QDir().mkpath(shared);
    for (int k = 0; k < 5000; ++k)
        QFile(deckFolder + QStringLiteral("/pic%1.jpg").arg(k, 4, 10, QChar(u'0'))).open(QIODevice::WriteOnly);
    QFile(shared + QStringLiteral("/common.png")).open(QIODevice::WriteOnly);
    // A folder as a deck's folder is when it is opened, not one written this moment.
    for (const QString& folder : {deckFolder, shared})
        std::filesystem::last_write_time(
            folder.toStdString(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    Deck().DeckFolder = deckFolder;
    Globals().SharedFolder = shared;
    const QString names[] = {QStringLiteral("C:\\Decks\\Pictures\\pic2500.jpg"),
        QStringLiteral("C:\\Decks\\Pictures\\PIC2500.JPG"), QStringLiteral("common.png")};
    DeckDocuments().CurrentPair.GraphicFile = names[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(ValidateFile(QStringLiteral("BMP")));
    if (ValidateFile(QStringLiteral("BMP")).isEmpty())
        state.SkipWithError("the file was not found");
}
BENCHMARK(BM_ValidateFile)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
