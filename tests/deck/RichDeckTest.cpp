/*
 * Tests for decks whose source is a rich document (Deck.qzu). They check that the first table is
 * the deck, and which tables of a deck's width get identifiers. Identifier cells tie each pair to
 * its statistics record. Tables of other widths and damaged files are refused with a message, and
 * deep nesting and oversize tables survive a save. Saves with nothing changed keep the same bytes,
 * and plain decks get the same check. writeRichDeck builds a source, pairText fills its cells,
 * record builds one statistics line, and RichDeck holds the test files and a ScriptedPrompt.
 */
#include "DeckFiles.h"
#include "deck/PairHistory.h"
#include "deck/PairStatLine.h"
#include "rvf/RVFStream.h"
#include "support/ScriptedPrompt.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <functional>

using platform::MsgAnswer;

namespace {

// A rich deck source: a document holding tables of the given sizes, each
// filled by fill (row, column -> text; empty for none).
void writeRichDeck(
    const QString& path, std::initializer_list<std::pair<int, int>> tables, const std::function<QString(int, int)>& fill = {})
{
    rvf::Document document(MakeDeckStyleSheet());
    document.addParagraph(u"A deck made elsewhere", 0);
    for (const auto& [rows, cols] : tables) {
        auto table = std::make_unique<rvf::TRVTableItemInfo>(rows, cols, document);
        // With no fill, every cell stays empty. Question text cells take style 1, answer text
        // cells style 2, and every other cell style 0.
        for (int row = 0; fill && row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                if (const QString text = fill(row, col); !text.isEmpty())
                    table->setCellText(row, col, text, col == pcQText ? 1 : col == pcAText ? 2 : 0);
        // Each table goes after the opening paragraph, so the deck table is never the document's
        // first item.
        document.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    }
    ASSERT_TRUE(rvf::WriteRVFFile(document, path));
}

QString pairText(int row, int col)
{
    switch (col) {
    // Rows 1, 3 and so on (pairs 2, 4 and so on) get the category "Odd"; the others get none.
    case pcQCategory: return row % 2 ? QStringLiteral("Odd") : QString();
    case pcQText: return QStringLiteral("Question %1").arg(row + 1);
    case pcAText: return QStringLiteral("Answer %1").arg(row + 1);
    default: return {};
    }
}

QByteArray record(int pairNo, int pairID, int correct)
{
    QByteArray out;
    // One statistics line for pairNo through AppendPairStatLine. pairID and correct fill their own
    // places, and the other fields are fixed. correct is what tests read back as CorrectSLC.
    AppendPairStatLine(out, pairNo, TPairStatLine{{20260310, 0, 2, correct, 0, 0, 0, 1, 0, 93005, 20260101, 120000, pairID, 0}});
    return out + "\r\n";
}

class RichDeck : public DeckFiles {
public:
    RichDeck()
        : DeckFiles(QStringLiteral("decks/Deck.qzu"))
    {
    }
    // Tests script the messages a load is expected to show through this prompt.
    ScriptedPrompt prompt;
};

} // namespace

TEST(RichDeck, TheFirstTableOfTheDocumentIsTheDeck)
{
    RichDeck files;
    // The second table, of 2 rows and 3 columns, is ignored: only the first table gives the 4
    // pairs.
    writeRichDeck(files.source, {{4, PairColumnCount}, {2, 3}}, pairText);
    ASSERT_TRUE(files.load());
    const TDeckSession& deck = Deck();
    EXPECT_TRUE(deck.IsRichSource);
    ASSERT_EQ(deck.PairCount, 4);
    EXPECT_EQ(DeckDocuments().DeckTable->ColCount(), PairColumnCount);
    EXPECT_EQ(files.cell(3, pcQText), QStringLiteral("Question 3"));
    EXPECT_EQ(deck.PairCategory[2], QStringLiteral("Odd"));
    // Pair 3 (row 2) has no category in the document and reads as "0".
    EXPECT_EQ(deck.PairCategory[3], QStringLiteral("0"));
    // Loading pair 4's answer side fills CurrentPair. Its text keeps style 2 from writeRichDeck.
    ASSERT_TRUE(LoadPairSide(u'A', 4));
    EXPECT_EQ(DeckDocuments().CurrentPair.TextCell->plainText(), QStringLiteral("Answer 4"));
    EXPECT_EQ(DeckDocuments().CurrentPair.TextCell->item(0).StyleNo, 2);
}

TEST(RichDeck, EmptyIdentifierCellsGetFreshIdentifiersThatTheStatisticsTake)
{
    RichDeck files;
    writeRichDeck(files.source, {{3, PairColumnCount}}, [](int row, int col) {
        // Pair 2 (row 1) has an empty identifier cell, while pairs 1 and 3 hold 11111111 and
        // 33333333, which match their records.
        return col == pcPairID && row != 1 ? QStringLiteral("%1").arg((row + 1) * 11111111) : pairText(row, col);
    });
    files.writeData(
        "[QUORVANE]\r\nNoPriority=  1\r\n" + record(1, 11111111, 5) + record(2, 22222222, 6) + record(3, 33333333, 7));
    ASSERT_TRUE(files.load());
    const TDeckSession& deck = Deck();
    EXPECT_TRUE(deck.PairIDsCreated);
    // The identifier column already existed, so identifiers were created but no column was added.
    EXPECT_FALSE(deck.PairIDColumnAdded);
    const QString fresh = files.cell(2, pcPairID);
    EXPECT_EQ(fresh.size(), 8);
    EXPECT_NE(fresh[0], u'0');
    EXPECT_EQ(deck.PairID[1], 11111111);
    // Pair 2 gets a fresh identifier, not the 22222222 of its record, yet keeps that record's
    // correct count of 6 because the record is matched by position.
    EXPECT_EQ(deck.PairID[2], fresh.toInt());
    EXPECT_EQ(deck.CorrectSLC[2], 6) << "the statistics stay with the pair's position";
}

TEST(RichDeck, AnOldTableGainsTheIdentifierColumnFromTheStatistics)
{
    RichDeck files;
    // One column fewer than a deck table: the table has no identifier column.
    writeRichDeck(files.source, {{3, PairColumnCount - 1}}, pairText);
    files.writeData(
        "[QUORVANE]\r\nNoPriority=  1\r\n" + record(1, 11111111, 5) + record(2, 22222222, 6) + record(3, 33333333, 7));
    ASSERT_TRUE(files.load());
    EXPECT_TRUE(Deck().PairIDColumnAdded);
    ASSERT_EQ(DeckDocuments().DeckTable->ColCount(), PairColumnCount);
    // The added column takes each pair's identifier from its record, so pair 2 gets 22222222.
    EXPECT_EQ(files.cell(2, pcPairID), QStringLiteral("22222222"));
    EXPECT_EQ(files.cell(3, pcAText), QStringLiteral("Answer 3"));
}

TEST(RichDeck, EveryTableOfADecksWidthGetsItsIdentifiers)
{
    RichDeck files;
    // Four tables: two of full width, one a column short, and one of 3 columns. All but the
    // 3-column table are a deck's width.
    writeRichDeck(files.source, {{3, PairColumnCount}, {2, PairColumnCount - 1}, {2, PairColumnCount}, {2, 3}}, pairText);
    ASSERT_TRUE(files.load());
    EXPECT_TRUE(Deck().PairIDsCreated);
    EXPECT_FALSE(Deck().PairIDColumnAdded);
    ASSERT_TRUE(SaveQZSFile(true));
    rvf::Document saved(MakeDeckStyleSheet());
    ASSERT_TRUE(rvf::ReadRVFFile(saved, files.source));
    std::vector<const rvf::TRVTableItemInfo*> tables;
    // Only items of style rvsTable are collected, so the opening paragraph is skipped.
    for (const rvf::TCustomRVItemInfo& item : saved)
        if (item.StyleNo == rvf::rvsTable)
            tables.push_back(static_cast<const rvf::TRVTableItemInfo*>(item.Data.get()));
    ASSERT_EQ(tables.size(), 4u);
    // The short table gains its identifier column on save, while the 3-column table is left as it
    // was.
    EXPECT_EQ(tables[1]->ColCount(), PairColumnCount);
    EXPECT_EQ(tables[3]->ColCount(), 3);
    for (const rvf::TRVTableItemInfo* table : {tables[0], tables[2]})
        for (int row = 0; row < table->RowCount(); ++row)
            EXPECT_EQ(table->cellText(row, pcPairID).size(), 8) << row;
    // The added column leaves the answer text where pcAText reads it.
    EXPECT_EQ(tables[1]->cellText(1, pcAText), QStringLiteral("Answer 2"));
}

// The record lines of a .qzd, in file order.
QList<QByteArray> recordLines(const QByteArray& data)
{
    QList<QByteArray> records;
    // Splitting on '\n' leaves each line's '\r', which trimmed() removes.
    for (const QByteArray& line : data.split('\n'))
        if (line.startsWith("Q&A"))
            records.append(line.trimmed());
    return records;
}

TEST(RichDeck, AFirstOpenWritesANewRecordForEachPairWithItsIdentifier)
{
    const struct {
        int cols;
        // One case per column count, with the identifier cells as the source holds them.
        const char* ids; // the identifier cells of pairs 1-3 as written; "-" for an empty one
    } cases[] = {
        {PairColumnCount, "11111111 22222222 33333333"},
        {PairColumnCount, "11111111 - 33333333"},
        {PairColumnCount - 1, "- - -"},
    };
    for (const auto& c : cases) {
        RichDeck files;
        const QStringList ids = QString::fromLatin1(c.ids).split(u' ');
        writeRichDeck(files.source, {{3, c.cols}},
            [&](int row, int col) { return col == pcPairID && ids[row] != u"-" ? ids[row] : pairText(row, col); });
        // As the opener leaves a deck without a data file: fresh settings, then the load.
        ASSERT_TRUE(WriteSetUp(true, false));
        Deck().NewDataFile = true;
        ASSERT_TRUE(LoadQZSFile());
        const QList<QByteArray> records = recordLines(files.dataBytes());
        ASSERT_EQ(records.size(), 3) << c.ids;
        for (int n = 1; n <= 3; ++n) {
            // After the load, every identifier cell holds 8 characters, whether it was written,
            // left empty or had no column at all.
            const QByteArray id = files.cell(n, pcPairID).toLatin1();
            ASSERT_EQ(id.size(), 8) << c.ids;
            // Each record ends with the identifier from its own cell, which is how the next load
            // finds it.
            EXPECT_EQ(records[n - 1],
                "Q&A" + QByteArray::number(n) + "=20260314" + "00100000000000" + "093000" + "20260314" + "093000" + id
                    + "       0")
                << c.ids;
            EXPECT_EQ(Deck().PairID[size_t(n)], id.toInt()) << c.ids;
        }
        // Opened again later without a save in between, each pair takes its own record.
        files.clock.advanceMs(3'600'000);
        ASSERT_TRUE(files.load());
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(Deck().LastViewedTime[size_t(n)], 93000) << c.ids << " pair " << n;
        EXPECT_EQ(recordLines(files.dataBytes()).size(), 3) << c.ids;
    }
}

TEST(RichDeck, ReorderedRowsKeepTheirStatistics)
{
    RichDeck files;
    const int order[] = {3, 1, 2};
    // Row r holds order[r] times 11111111. Pair 1 holds 33333333, whose record has 7 correct, so
    // CorrectSLC reads 7, 5 and 6 for pairs 1 to 3.
    writeRichDeck(files.source, {{3, PairColumnCount}},
        [&](int row, int col) { return col == pcPairID ? QString::number(order[row] * 11111111) : pairText(row, col); });
    files.writeData(
        "[QUORVANE]\r\nNoPriority=  1\r\n" + record(1, 11111111, 5) + record(2, 22222222, 6) + record(3, 33333333, 7));
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().CorrectSLC[1], 7);
    EXPECT_EQ(Deck().CorrectSLC[2], 5);
    EXPECT_EQ(Deck().CorrectSLC[3], 6);
}

TEST(RichDeck, ATableOfAnotherWidthIsRefusedWithAMessage)
{
    // Each width lies outside the 28 or 29 columns the message names.
    for (const int cols : {3, 27, 30}) {
        RichDeck files;
        writeRichDeck(files.source, {{4, cols}}, [](int, int) { return QStringLiteral("x"); });
        files.writeData("[QUORVANE]\r\nNoPriority=  1\r\n");
        // A copy of the data file, to show that a refused load leaves it as it was.
        const QByteArray data = files.dataBytes();
        files.prompt.expectMessage(QStringLiteral("Q&A File Format Error"), MsgAnswer::OK);
        EXPECT_FALSE(files.load());
        EXPECT_EQ(files.prompt.seen().back().text,
            files.source + QStringLiteral(" cannot be opened: its table has ") + QString::number(cols)
                + QStringLiteral(" columns, but a deck table has 28 or 29 columns."));
        // A refused load leaves no deck table and does not stay in LoadingDeck.
        EXPECT_EQ(DeckDocuments().DeckTable, nullptr);
        EXPECT_EQ(files.dataBytes(), data);
        EXPECT_FALSE(Deck().LoadingDeck);
    }
}

TEST(RichDeck, ADamagedFileIsRefusedWithAMessage)
{
    RichDeck files;
    files.writeSource("-8 1 0\r\nnot a rich document at all");
    files.prompt.expectMessage(QStringLiteral("Q&A File Format Error"), MsgAnswer::OK,
        QStringLiteral(" cannot be opened: it is not a readable rich-text deck, or it is damaged."));
    EXPECT_FALSE(files.load());
    // The question style sheet still holds its text styles after the failed load.
    EXPECT_FALSE(DeckDocuments().RVStyleQ->TextStyles.empty());
}

TEST(RichDeck, APairHoldingTablesNestedAsDeepAsTheyGoOpensAgainAfterASave)
{
    RichDeck files;
    writeRichDeck(files.source, {{3, PairColumnCount}}, pairText);
    ASSERT_TRUE(files.load());
    // Tables nested in a question beneath the deck table, as a pasted document can bring them.
    rvf::Document* at = &DeckDocuments().DeckTable->Cell(1, pcQText);
    // Tables are nested MaxNesting deep inside one question cell. Each new cell is cleared, so its
    // table is its only content and firstTable finds it.
    for (int level = 1; level <= rvf::MaxNesting; ++level) {
        at->appendItem(rvf::TCustomRVItemInfo::makeNonText(std::make_unique<rvf::TRVTableItemInfo>(1, 1, *at), 0));
        at = &at->firstTable()->Cell(0, 0);
        at->clear();
    }
    at->setParagraph(u"deep down", 1);
    Deck().SourceChanged = true;
    // SourceChanged makes the save write the document.
    ASSERT_TRUE(SaveQZSFile(true));

    ASSERT_TRUE(files.load());
    ASSERT_EQ(Deck().PairCount, 3);
    for (int pairNo = 1; pairNo <= 3; ++pairNo) {
        EXPECT_TRUE(files.cell(pairNo, pcQText).startsWith(pairText(pairNo - 1, pcQText))) << pairNo;
        EXPECT_EQ(files.cell(pairNo, pcAText), pairText(pairNo - 1, pcAText)) << pairNo;
    }
    // The innermost table's text stands in the deepest cell the deck keeps.
    const rvf::Document* cell = &std::as_const(*DeckDocuments().DeckTable).Cell(1, pcQText);
    int levels = 0;
    for (; cell->firstTable(); ++levels)
        cell = &std::as_const(*cell->firstTable()).Cell(0, 0);
    // After the save and reload, the cell holds MaxNesting - 1 levels of tables, with "deep down"
    // in the innermost cell.
    EXPECT_EQ(levels, rvf::MaxNesting - 1);
    EXPECT_EQ(cell->plainText(), QStringLiteral("deep down"));
}

TEST(RichDeck, ADocumentWithoutATableHasNoPairs)
{
    RichDeck files;
    writeRichDeck(files.source, {});
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().PairCount, 0);
    EXPECT_EQ(Deck().LoadResult, lrNoPairs);
}

TEST(RichDeck, AnOversizeTableIsWarnedAboutAndKeptWhole)
{
    RichDeck files;
    // MaxPairCount + 1 rows. The warning is shown, and PairCount stops at MaxPairCount.
    writeRichDeck(files.source, {{MaxPairCount + 1, PairColumnCount}}, pairText);
    files.prompt.expectMessage(QStringLiteral("Oversize Source File"), MsgAnswer::OK);
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().PairCount, MaxPairCount);
    ASSERT_TRUE(SaveQZSFile(true));
    files.prompt.expectMessage(QStringLiteral("Oversize Source File"), MsgAnswer::OK);
    ASSERT_TRUE(files.load());
    // The save keeps every row. The last row, index MaxPairCount, still holds pairText's "Question
    // 5001", which makes MaxPairCount 5000.
    EXPECT_EQ(DeckDocuments().DeckTable->RowCount(), MaxPairCount + 1);
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(MaxPairCount, pcQText), QStringLiteral("Question 5001"));
}

TEST(RichDeck, ARichDeckSavedWithoutChangesGivesTheSameBytes)
{
    RichDeck files;
    // The table is one column short, so the first save adds the identifier column. The bytes after
    // that save are the ones the later rounds must match.
    writeRichDeck(files.source, {{5, PairColumnCount - 1}}, pairText);
    files.writeData("[QUORVANE]\r\nNoPriority=  1\r\nIntroAudio=fanfare.wav\r\n");
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().IntroAudio, QStringLiteral("fanfare.wav"));
    ASSERT_TRUE(WriteSetUp(false, false));
    ASSERT_TRUE(SaveQZSFile(true));
    const QByteArray source = files.sourceBytes();
    const QByteArray data = files.dataBytes();
    EXPECT_TRUE(data.contains("\r\nIntroAudio=fanfare.wav\r\n"));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(files.load());
        ASSERT_TRUE(WriteSetUp(false, false));
        ASSERT_TRUE(SaveQZSFile(true));
        EXPECT_EQ(files.sourceBytes(), source);
        EXPECT_EQ(files.dataBytes(), data);
    }
}

// A plain deck as people write them, with comment lines, lines before the
// first pair and a section of their own, and the same pairs as the writer
// writes them.
const QByteArray HandMadePlainDeck = "; French verbs, chapter 2\r\n[Quorvane]\r\nIntroAudio=intro.wav\r\nAuthor=me\r\n"
                                     "; the first pair\r\nQ1=<NAM>Verbs<MC1>je suis<MC2>tu es%to be?\r\n; code\r\n"
                                     "A1=<FIB>1<WAV>etre.wav%a\r\nq2=two\r\na2=2\r\nQ3=three\r\nA3=3\r\n[Mine]\r\nKey=value\r\n";
// The same deck as the writer writes it, with its doubled and marked characters, so that rewriting
// it can give the same bytes.
const QByteArray WrittenPlainDeck
    = "[Quorvane]\r\nIntroAudio=intro.wav\r\nQ1=<NAM>Verbs<MC1>je suis<MC2>tu es<HC1>50%%<WAV>etre.wav<BMP>p.jpg"
      "%to be?^%^he said ^^ and <<\r\nA1=<FIB>30<HC1><HC2>c<WAV>a.wav<BMP>a.jpg%answer\r\nQ2=<FCO>%two\r\n"
      "A2=<MC1>suis<MC2>es\r\nQ3=three\r\nA3=3\r\n";

TEST(DeckSave, ADeckSavedWithNothingEditedKeepsItsBytes)
{
    const struct {
        const char* name;
        QByteArray plain; // empty: a rich deck
        bool written; // also run through the writer, as a save after an edit is
    } cases[] = {
        {"decks/Deck.qzs", HandMadePlainDeck, false},
        {"decks/Deck.qzs", WrittenPlainDeck, true},
        {"decks/Deck.qzu", {}, true},
    };
    for (const auto& c : cases) {
        DeckFiles files(QString::fromLatin1(c.name));
        if (c.plain.isEmpty())
            writeRichDeck(files.source, {{3, PairColumnCount}},
                [](int row, int col) { return col == pcPairID ? QString::number((row + 1) * 11111111) : pairText(row, col); });
        else
            files.writeSource(c.plain);
        const QByteArray opened = files.sourceBytes();
        for (int round = 0; round < 2; ++round) {
            ScriptedPrompt prompt;
            ASSERT_TRUE(files.load()) << c.name;
            // DeckChanged is set only in the second round of a case marked written, so the writer
            // runs there. The hand-made deck is never marked, which keeps its comment lines and
            // its own section.
            Deck().DeckChanged = c.written && round == 1;
            ASSERT_TRUE(WriteSetUp(false, false));
            ASSERT_TRUE(SaveQZSFile(!c.plain.isEmpty() ? false : true));
            EXPECT_EQ(files.sourceBytes(), opened) << c.name << " round " << round;
        }
    }
}

TEST(RichDeck, ADeckThatNothingChangedIsNotWrittenAgain)
{
    RichDeck files;
    writeRichDeck(files.source, {{3, PairColumnCount}},
        [](int row, int col) { return col == pcPairID ? QString::number((row + 1) * 11111111) : pairText(row, col); });
    const QDateTime written(QDate(2001, 2, 3), QTime(4, 5, 6));
    QFile file(files.source);
    // A fixed modification time, to show that the save leaves the file untouched.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(files.load());
    EXPECT_FALSE(Deck().SourceChanged);
    ASSERT_TRUE(SaveQZSFile(true));
    EXPECT_EQ(QFileInfo(files.source).lastModified(), written);
    // The data file is still written and holds the third pair's record.
    EXPECT_TRUE(files.dataBytes().contains("Q&A3="));
}

TEST(RichDeck, APlainDeckSavedAsRichReadsBackTheSame)
{
    RichDeck files;
    const QString plain = files.path(QStringLiteral("decks/Deck.qzs"));
    // The example plain deck is copied in and loaded, and its table copied before the save.
    QFile::copy(SourceTreePath(QStringLiteral("examples/Sampler.qzs")), plain);
    Deck().SourceFile = plain;
    ASSERT_TRUE(LoadQZSFile());
    const rvf::TRVTableItemInfo before = *DeckDocuments().DeckTable;
    // Saved under a new name, as a new file.
    Deck().SourceFile = files.source;
    Deck().SourceChanged = true;
    ASSERT_TRUE(SaveQZSFile(true));
    ASSERT_TRUE(files.load());
    const rvf::TRVTableItemInfo& after = *DeckDocuments().DeckTable;
    ASSERT_EQ(after.RowCount(), before.RowCount());
    // Every column before pcPairID must read the same after the rich save and reload.
    for (int row = 0; row < after.RowCount(); ++row)
        for (int col = 0; col < pcPairID; ++col)
            EXPECT_EQ(after.cellText(row, col), before.cellText(row, col)) << row << " " << col;
}
