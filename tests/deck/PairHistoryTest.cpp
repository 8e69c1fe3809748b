/*
 * Tests how a deck's per-pair statistics records, the "Q&A<n>=" lines of its data file, are read,
 * defaulted, mended, written back and kept in their section. DeckFiles writes a source file and a
 * data file into a scratch folder, loads them and returns their bytes, and the tests then check
 * the per-pair arrays of the shared session returned by Deck(). Helpers build records with
 * AppendPairStatLine, read all fifteen per-pair values, build a rich table in memory for
 * ReadPairHistory, and make file writes fail through RLIMIT_FSIZE. ScriptedPrompt lists the
 * messages each test expects and the answer to each, and the SystemTextEditor fixture points PATH
 * and the XDG variables at the test's folder, so OpenHistoryInEditor can find only programs the
 * test wrote.
 */
#include "deck/PairHistory.h"
#include "DeckFiles.h"
#include "deck/PairStatLine.h"
#include "deck/ProgramSettings.h"
#include "platform/IniFile.h"
#include "support/ScriptedPrompt.h"
#include "support/SourceTree.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <tuple>

#include <csignal>
#include <sys/resource.h>

using platform::MsgAnswer;

namespace {

// Builds one serialized record for pairNo by appending to an empty array. The result starts with
// its "Q&A<n>=" key, and the stray-line test relies on that when it cuts off the first five bytes.
QByteArray record(int pairNo, const TPairStatLine& line)
{
    QByteArray out;
    AppendPairStatLine(out, pairNo, line);
    return out;
}

// A record with all fourteen stored fields set, in the order fieldsOf reads them. PassMark has no
// field of its own: the save tests show it is stored by adding 4 to HistoryState, to PairStatus,
// or to both.
const TPairStatLine Seen{{20260310, 3, 2, 14, 1, 2, 1, 1, 0, 93005, 20260101, 120000, 11111111, 7}};

QByteArray threePairs()
{
    // A plain deck of three question and answer pairs, so pair numbers 1 to 3 exist.
    return DeckFiles::plainSource({"Q1=one", "A1=1", "Q2=two", "A2=2", "Q3=three", "A3=3"});
}

// A three-pair plain deck and its data file (none when empty), and the
// prompts its test expects.
class ThreePairDeck : public DeckFiles {
public:
    // An empty dataFile writes no data file, so the load has to create one.
    explicit ThreePairDeck(const QByteArray& dataFile = {})
    {
        writeSource(threePairs());
        if (!dataFile.isEmpty())
            writeData(dataFile);
    }
    // Each test adds the messages it expects to this prompt before it loads the deck.
    ScriptedPrompt prompt;
};

// The per-pair arrays are indexed by pair number from 1, which is why a three-pair deck is read at
// [1] to [3]. The vector lists the stored field order with PassMark last.
std::vector<int> fieldsOf(int pairNo)
{
    const TDeckSession& deck = Deck();
    const auto n = size_t(pairNo);
    return {deck.LastViewedDate[n], deck.CorrectToday[n], deck.LeitnerBox[n], deck.CorrectSLC[n], deck.IncorrectToday[n],
        deck.IncorrectSLC[n], deck.LongDayCount[n], deck.HistoryState[n], deck.PairStatus[n], deck.LastViewedTime[n],
        deck.LastEditedDate[n], deck.LastEditedTime[n], deck.PairID[n], deck.ReservedStat[n], deck.PassMark[n]};
}

// Files written from now on may not grow beyond a few bytes, so that a save
// fails part way even for a user whom folder permissions do not stop.
class FileSizeLimit {
public:
    // Ignores SIGXFSZ so that a write past the limit returns an error instead of ending the test
    // process. Only the soft limit is lowered and the hard limit is copied unchanged, so the
    // destructor can raise the soft limit back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is put back before the old handler returns, so no write in between can raise a
    // SIGXFSZ that is no longer ignored.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // Both limits as found, which the destructor restores.
    struct rlimit m_saved { };
    void (*m_handler)(int) = nullptr;
};

// A deck table of the given rows built in memory, as the editor leaves it.
rvf::TRVTableItemInfo& tableInMemory(int rows)
{
    // Replaces the editor's content with a single table item and keeps a raw pointer to that table
    // in DeckTable. The pointer stays valid only while RichViewEdit1 owns the item. The per-pair
    // arrays get PairArrayReserve spare entries beyond PairCount.
    TDeckDocuments& docs = DeckDocuments();
    docs.RichViewEdit1.clear();
    auto table = std::make_unique<rvf::TRVTableItemInfo>(rows, PairColumnCount, docs.RichViewEdit1);
    docs.DeckTable = table.get();
    docs.RichViewEdit1.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    TDeckSession& deck = Deck();
    deck.PairCount = rows;
    deck.PairArraySize = rows + PairArrayReserve;
    AllocatePairArrays(deck);
    return *docs.DeckTable;
}

} // namespace

TEST(PairHistory, RecordsAreTakenByTheirPairNumbers)
{
    DeckFiles files;
    files.writeSource(threePairs());
    const TPairStatLine third{{20260312, 0, 3, 5, 0, 0, 0, 2, 1, 101010, 20260102, 10101, 33333333, 0}};
    // The keys come in the order 3, 1, 3 and are mixed with junk: a field-less Q&A1 comes first
    // and a stray line sits between records. The expectations show that the first record of each
    // pair is the one taken and the later duplicates are ignored.
    files.writeData("[QUORVANE]\r\nNoPriority=  1\r\nLastDayUsed=20260314\r\nQ&A1=garbage line\r\n" + record(3, third)
        + "\r\nstray line\r\n" + record(1, Seen) + "\r\n" + record(3, Seen) + "\r\n");
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    EXPECT_EQ(fieldsOf(3), (std::vector<int>{20260312, 0, 3, 5, 0, 0, 0, 2, 1, 101010, 20260102, 10101, 33333333, 0, 0}));
    // The first record of pair 1 holds no fields: all of them read as 0.
    EXPECT_EQ(fieldsOf(1), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 93000, 20260314, 93000, Deck().PairID[1], 0, 0}));
    // The field-less record gives no identifier, so the pair receives a new one of at least eight
    // digits.
    EXPECT_GE(Deck().PairID[1], 10000000);
    // Pair 2 had none: a fresh record, at once in the file.
    EXPECT_EQ(Deck().LeitnerBox[2], 1);
    EXPECT_EQ(Deck().LastViewedDate[2], 20260314);
    const QByteArray data = files.dataBytes();
    // The fresh record for pair 2 is appended at the very end of the file in the layout the
    // serializer writes, and its identifier is spliced in from the session.
    EXPECT_TRUE(
        data.endsWith("Q&A2=202603140010000000000009300020260314093000" + QByteArray::number(Deck().PairID[2]) + "       0\r\n"));
}

TEST(PairHistory, ShortAndMissingRecordsNeverFail)
{
    // The record for pair 1 stops after two fields and has no line end after it.
    ThreePairDeck files("[QUORVANE]\r\nNoPriority=  1\r\nLastDayUsed=20260314\r\nQ&A1=20260301 2");
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().LastViewedDate[1], 20260301);
    EXPECT_EQ(Deck().CorrectToday[1], 2);
    // The missing fields read as 0, and the box rule then moves box 0 to box 1 because UseBin0 is
    // not set.
    EXPECT_EQ(Deck().LeitnerBox[1], 1);
    // The appended records start on a line of their own.
    EXPECT_TRUE(files.dataBytes().contains("Q&A1=20260301 2\r\nQ&A2="));
    EXPECT_TRUE(files.dataBytes().contains("\r\nQ&A3="));
}

TEST(PairHistory, ADataFileThatIsMissingIsCreatedWithFreshRecords)
{
    ThreePairDeck files;
    ASSERT_TRUE(files.load());
    // The load writes one fresh record for each of the three pairs.
    EXPECT_EQ(files.dataBytes().count("Q&A"), 3);
}

TEST(PairHistory, RecordsOfADataFileWithoutSettingsAreKept)
{
    DeckFiles files;
    files.writeSource(threePairs());
    files.writeData("[QUORVANE]\r\n" + record(1, Seen) + "\r\n" + record(2, Seen) + "\r\n");
    // As the opener leaves a data file that held no settings: they are written fresh.
    ASSERT_TRUE(WriteSetUp(true, false));
    Deck().NewDataFile = true;
    ScriptedPrompt prompt;
    ASSERT_TRUE(LoadQZSFile());
    EXPECT_EQ(Deck().CorrectSLC[1], 14);
    EXPECT_EQ(Deck().PairID[2], 11111111);
    EXPECT_EQ(Deck().LeitnerBox[3], 1);
    const QByteArray data = files.dataBytes();
    // Each pair ends with exactly one record: the kept ones are not repeated, and only pair 3 gets
    // a new one.
    EXPECT_EQ(data.count("Q&A1="), 1);
    EXPECT_EQ(data.count("Q&A3="), 1);
}

TEST(PairHistory, ANewDayClearsTodaysCountsAndTheBoxRuleHonoursThePool)
{
    // Each case gives the stored LastDayUsed, the UseBin0 setting, and the CorrectToday and box
    // expected for pair 1 after the load.
    const struct {
        const char* lastDay;
        int useBin0;
        int correctToday;
        int box;
    } cases[] = {
        {"20260314", 0, 3, 1},
        {"20260313", 0, 0, 1},
        {"20260314", 1, 3, 0},
    };
    for (const auto& c : cases) {
        DeckFiles files;
        files.writeSource(threePairs());
        TPairStatLine pooled = Seen;
        // Box 0 is the pool; the box rule moves it to box 1 unless UseBin0 is 1.
        pooled.Fields[sfLeitnerBox] = 0;
        files.writeData("[QUORVANE]\r\nNoPriority=  1\r\nUseBin0=  " + QByteArray::number(c.useBin0) + "\r\nLastDayUsed="
            + c.lastDay + "\r\n" + record(1, pooled) + "\r\n" + record(2, Seen) + "\r\n" + record(3, Seen) + "\r\n");
        ScriptedPrompt prompt;
        ASSERT_TRUE(files.load());
        // Seen stores CorrectToday 3 and IncorrectToday 1. The second case's LastDayUsed differs
        // from the one the other cases share, and that clears both counts.
        EXPECT_EQ(Deck().CorrectToday[1], c.correctToday) << c.lastDay;
        EXPECT_EQ(Deck().IncorrectToday[1], c.correctToday == 0 ? 0 : 1) << c.lastDay;
        EXPECT_EQ(Deck().LeitnerBox[1], c.box) << c.lastDay;
    }
}

TEST(PairHistory, StatesNoSaveWritesReadAsValidOnesThatStayThroughASave)
{
    // The second round loads what the first round's save wrote, so the read-side values must be
    // the ones that are saved. For example, a stored 9 with status 9 reads as hsUnlearned and
    // psPriority both times.
    const struct {
        int history, status; // as stored
        int historyRead, statusRead;
    } cases[] = {
        {3, 0, hsUnlearned, 0},
        {8, 0, hsUnlearned, 0},
        {9, 9, hsUnlearned, psPriority},
        {6, 8, hsLongTerm, 0},
        {2, 7, hsLongTerm, psPriority | psDisabled},
    };
    for (const auto& c : cases) {
        TPairStatLine damaged = Seen;
        damaged.Fields[sfHistoryState] = c.history;
        damaged.Fields[sfPairStatus] = c.status;
        ThreePairDeck files("[QUORVANE]\r\nNoPriority=  1\r\n" + record(1, damaged) + "\r\n" + record(2, Seen) + "\r\n"
            + record(3, Seen) + "\r\n");
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(files.load());
            EXPECT_EQ(Deck().HistoryState[1], c.historyRead) << c.history << " round " << round;
            EXPECT_EQ(Deck().PairStatus[1], c.statusRead) << c.status << " round " << round;
            ASSERT_TRUE(SaveQZSFile(false));
        }
    }
}

TEST(PairHistory, PassMarksSurviveOnlyWhenTheDeckResumes)
{
    // Pair 1 is stored with 5 and 5 and pair 2 with status 6. The marks are kept when Resume is 1,
    // and also when the deck comes back from the editor with Resume 0; otherwise they read as
    // pmNotAsked.
    const struct {
        int resume;
        bool fromEditor;
        int passMark;
    } cases[] = {
        {0, false, pmNotAsked},
        {1, false, pmMissed},
        {0, true, pmMissed},
    };
    for (const auto& c : cases) {
        DeckFiles files;
        files.writeSource(threePairs());
        TPairStatLine marked = Seen;
        marked.Fields[sfHistoryState] = 5;
        marked.Fields[sfPairStatus] = 5;
        TPairStatLine asked = Seen;
        asked.Fields[sfPairStatus] = 6;
        files.writeData("[QUORVANE]\r\nNoPriority=  1\r\nResume=  " + QByteArray::number(c.resume) + "\r\n" + record(1, marked)
            + "\r\n" + record(2, asked) + "\r\n" + record(3, Seen) + "\r\n");
        // The flag lives in the shared session, so it has to be set before the load reads it.
        Deck().ReturningFromEditor = c.fromEditor;
        ScriptedPrompt prompt;
        ASSERT_TRUE(files.load());
        // In every case 4 is taken off the stored values, so 5 reads as 1 and 6 reads as 2.
        EXPECT_EQ(Deck().HistoryState[1], 1);
        EXPECT_EQ(Deck().PairStatus[1], 1);
        EXPECT_EQ(Deck().PassMark[1], c.passMark);
        EXPECT_EQ(Deck().PairStatus[2], 2);
        EXPECT_EQ(Deck().PassMark[2], c.passMark == pmNotAsked ? pmNotAsked : pmAsked);
        EXPECT_EQ(Deck().PassMark[3], pmNotAsked);
    }
}

TEST(PairHistory, ReorderedRichRowsGetTheirRecordsBackByIdentifier)
{
    DeckFiles files;
    rvf::TRVTableItemInfo& table = tableInMemory(4);
    // Rows now in the order of the identifiers 3, 1, 2, and a row whose identifier has no record.
    for (const auto& [row, id] : {std::pair{0, "33333333"}, {1, "11111111"}, {2, "22222222"}, {3, "44444444"}})
        table.setCellText(row, pcPairID, QString::fromLatin1(id), 0);
    TDeckSession& deck = Deck();
    deck.IsRichSource = true;
    deck.LastDayUsedDate = 20260314;
    for (int pair = 1; pair <= 4; ++pair) {
        TPairStatLine line = Seen;
        // Record n carries identifier n times 11111111 and CorrectSLC n, so the CorrectSLC of a
        // row shows which record it received.
        line.Fields[sfPairID] = pair * 11111111;
        line.Fields[sfCorrectSLC] = pair;
        deck.StatLines[size_t(pair - 1)] = record(pair, line);
    }
    // The fourth line is not a record, so the row with 44444444 finds no match and gets a default
    // one.
    deck.StatLines[3] = "Z";
    files.writeData("[QUORVANE]\r\n");
    // The records come from StatLines; the data file holds only its section header.
    ReadPairHistory();
    EXPECT_EQ(deck.PairID[1], 33333333);
    EXPECT_EQ(deck.CorrectSLC[1], 3);
    EXPECT_EQ(deck.PairID[2], 11111111);
    EXPECT_EQ(deck.CorrectSLC[2], 1);
    EXPECT_EQ(deck.PairID[3], 22222222);
    EXPECT_EQ(deck.CorrectSLC[3], 2);
    // The default record, in the pool before the box rule puts it in box 1.
    EXPECT_EQ(deck.PairID[4], 44444444);
    EXPECT_EQ(deck.CorrectSLC[4], 0);
    EXPECT_EQ(deck.LeitnerBox[4], 1);
}

TEST(PairHistory, AnAddedIdentifierColumnTakesTheRecordsIdentifiers)
{
    DeckFiles files;
    rvf::TRVTableItemInfo& table = tableInMemory(2);
    TDeckSession& deck = Deck();
    deck.IsRichSource = true;
    // With PairIDColumnAdded set, identifiers flow from the records into the table. Row 2 has no
    // record, so its cell gets the newly made PairID.
    deck.PairIDColumnAdded = true;
    deck.StatLines[0] = record(1, Seen);
    files.writeData("[QUORVANE]\r\n");
    ReadPairHistory();
    EXPECT_EQ(table.cellText(0, pcPairID), QStringLiteral("11111111"));
    EXPECT_EQ(table.cellText(1, pcPairID), QString::number(deck.PairID[2]));

    // Identifiers just created in the table win over the records'.
    table.setCellText(0, pcPairID, QStringLiteral("55555555"), 0);
    deck.PairIDColumnAdded = false;
    // With PairIDsCreated set, the table's identifier wins even though the record holds a
    // different one.
    deck.PairIDsCreated = true;
    ReadPairHistory();
    EXPECT_EQ(deck.PairID[1], 55555555);
}

TEST(PairHistory, StatisticsWrittenAndReadBackGiveTheSameArrays)
{
    // Resume is 1 so that the pass marks written by the save survive the reload.
    ThreePairDeck files("[QUORVANE]\r\nNoPriority=  1\r\nResume=  1\r\n");
    ASSERT_TRUE(files.load());
    TDeckSession& deck = Deck();
    // Large values such as 9999 and 99999999, together with one pair for each pass mark.
    const std::vector<std::vector<int>> values{
        {20260314, 99, 9, 9999, 99, 99, 9, 2, 3, 235959, 20260313, 1, 99999999, 12345678, pmMissed},
        {20251231, 0, 1, 0, 0, 0, 0, 0, 1, 10203, 20250101, 10203, 10000001, 0, pmAsked},
        {20260101, 1, 5, 17, 2, 3, 1, 1, 2, 120000, 20260101, 120000, 87654321, 5, pmNotAsked},
    };
    for (int pair = 1; pair <= 3; ++pair) {
        const auto& v = values[size_t(pair - 1)];
        const auto n = size_t(pair);
        std::tie(deck.LastViewedDate[n], deck.CorrectToday[n], deck.LeitnerBox[n], deck.CorrectSLC[n], deck.IncorrectToday[n])
            = std::tie(v[0], v[1], v[2], v[3], v[4]);
        std::tie(deck.IncorrectSLC[n], deck.LongDayCount[n], deck.HistoryState[n], deck.PairStatus[n], deck.LastViewedTime[n])
            = std::tie(v[5], v[6], v[7], v[8], v[9]);
        std::tie(deck.LastEditedDate[n], deck.LastEditedTime[n], deck.PairID[n], deck.ReservedStat[n], deck.PassMark[n])
            = std::tie(v[10], v[11], v[12], v[13], v[14]);
    }
    ASSERT_TRUE(SaveQZSFile(false));
    // Pair 1 missed in this pass: its history state is written + 4, its status too.
    EXPECT_TRUE(files.dataBytes().contains(
        record(1, TPairStatLine{{20260314, 99, 9, 9999, 99, 99, 9, 6, 7, 235959, 20260313, 1, 99999999, 12345678}}) + "\r\n"));
    // The reload gives back all fifteen values, pass marks included, which shows the 4 added at
    // save is taken off at load.
    ASSERT_TRUE(files.load());
    for (int pair = 1; pair <= 3; ++pair)
        EXPECT_EQ(fieldsOf(pair), values[size_t(pair - 1)]) << pair;
}

TEST(PairHistory, PassMarksAreWrittenAsPlusFour)
{
    ThreePairDeck files;
    ASSERT_TRUE(files.load());
    TDeckSession& deck = Deck();
    // pmAsked adds 4 to the status only, giving 5. pmMissed adds 4 to both fields, so a history of
    // 1 becomes 5 and a status of 0 becomes 4.
    deck.PairStatus[1] = 1;
    deck.PassMark[1] = pmAsked;
    deck.HistoryState[2] = 1;
    deck.PassMark[2] = pmMissed;
    ASSERT_TRUE(SaveQZSFile(false));
    // Each record is parsed from its own key onward.
    const TPairStatLine first = ParsePairStatLine(files.dataBytes().mid(files.dataBytes().indexOf("Q&A1=")));
    const TPairStatLine second = ParsePairStatLine(files.dataBytes().mid(files.dataBytes().indexOf("Q&A2=")));
    EXPECT_EQ(first.Fields[sfPairStatus], 5);
    EXPECT_EQ(first.Fields[sfHistoryState], 0);
    EXPECT_EQ(second.Fields[sfHistoryState], 5);
    EXPECT_EQ(second.Fields[sfPairStatus], 4);
}

TEST(PairHistory, SavingReplacesTheRecordsAfterTheSettings)
{
    ThreePairDeck files("[QUORVANE]\r\nNoPriority=  1\r\nLastDayUsed=20260301\r\n");
    ASSERT_TRUE(files.load());
    // WriteSetUp rewrites the settings, and the save then puts the records after them. A second
    // run must therefore replace the records rather than add to them.
    ASSERT_TRUE(WriteSetUp(false, false));
    ASSERT_TRUE(SaveQZSFile(false));
    const QByteArray first = files.dataBytes();
    EXPECT_EQ(first.count("Q&A"), 3);
    // The stored LastDayUsed is replaced with the session's value.
    EXPECT_TRUE(first.contains("\r\nLastDayUsed=20260314\r\n"));
    EXPECT_LT(first.indexOf("AllTimeSeconds"), first.indexOf("Q&A1="));
    // Saving again without emptying the file leaves one set of records.
    ASSERT_TRUE(WriteSetUp(false, false));
    ASSERT_TRUE(SaveQZSFile(false));
    EXPECT_EQ(files.dataBytes(), first);
}

TEST(PairHistory, AStudentsStatisticsGoToTheirOwnFile)
{
    ThreePairDeck files("[QUORVANE]\r\nNoPriority=  1\r\n");
    ASSERT_TRUE(files.load());
    const QString student = files.path(QStringLiteral("decks/DeckABCD.QZD"));
    // With MultiUser set and a StatsFile given, the records go to that file after its header and
    // LastDayUsed, and the deck's own data file keeps only its settings.
    Deck().StatsFile = student;
    ProgramSettings().MultiUser = 1;
    ASSERT_TRUE(SaveQZSFile(false));
    const QByteArray stats = TestEnvironment::readFile(student);
    EXPECT_TRUE(stats.startsWith("[QUORVANE]\r\nLastDayUsed=20260314\r\nQ&A1="));
    EXPECT_EQ(stats.count("Q&A"), 3);
    EXPECT_TRUE(files.dataBytes().contains("LastDayUsed=20260314"));
    // The records the load gave the deck's own file are the student's now, not a second set.
    EXPECT_FALSE(files.dataBytes().contains("Q&A"));
}

TEST(PairHistory, RecordsGoToTheEndOfTheirOwnSection)
{
    // A second section follows a blank line. The records must stay in QUORVANE both when they are
    // made at the open and when they are saved.
    ThreePairDeck files("[QUORVANE]\r\nNoPriority=  1\r\n\r\n[Notes]\r\nMine=kept\r\n");
    ASSERT_TRUE(files.load());
    const auto inSection = [&](const char* section) {
        return platform::IniDocument(files.dataBytes()).contains(QString::fromLatin1(section), u"Q&A3");
    };
    // The records made at the open, then those of a save.
    EXPECT_TRUE(inSection("QUORVANE"));
    EXPECT_FALSE(inSection("Notes"));
    ASSERT_TRUE(SaveQZSFile(false));
    const QByteArray data = files.dataBytes();
    EXPECT_TRUE(inSection("QUORVANE"));
    EXPECT_FALSE(inSection("Notes"));
    EXPECT_EQ(data.count("Q&A"), 3);
    // Nothing is added to Notes or between the two sections.
    EXPECT_TRUE(data.endsWith("\r\n\r\n[Notes]\r\nMine=kept\r\n"));
}

TEST(PairHistory, RecordsMadeAtTheOpenThatCannotBeWrittenAreReportedAndTheFileKept)
{
    const QByteArray data = "[QUORVANE]\r\nNoPriority=  1\r\n" + record(1, Seen) + "\r\n";
    ThreePairDeck files(data);
    files.prompt.expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK,
        QStringLiteral("The statistics could not be written to ") + files.data
            + QStringLiteral(". The file has been left as it was."));
    {
        // Inside this block any write past 64 bytes fails, so writing the records made at the open
        // fails. The limit ends with the block.
        FileSizeLimit limit(64);
        ASSERT_TRUE(files.load());
    }
    // Exactly one message and unchanged bytes show that the failed write left the old file in
    // place.
    EXPECT_EQ(files.prompt.seen().size(), 1u);
    EXPECT_EQ(files.dataBytes(), data);
    // The new records are in memory; the next save writes every one.
    EXPECT_EQ(Deck().LeitnerBox[3], 1);
    ASSERT_TRUE(SaveQZSFile(false));
    // The records of pairs 2 and 3 existed only in memory until this save.
    EXPECT_EQ(files.dataBytes().count("Q&A"), 3);
}

TEST(PairHistory, ADeckSavedWithoutChangesGivesTheSameBytes)
{
    DeckFiles files;
    ASSERT_TRUE(QFile::copy(SourceTreePath(QStringLiteral("examples/Sampler.qzs")), files.source));
    // The owner is given read and write permission on the copied example so that the save can
    // replace it.
    QFile::setPermissions(files.source, QFile::ReadOwner | QFile::WriteOwner);
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    // One load and save first brings the files into the form a save writes, and each later round
    // must give the same bytes.
    ASSERT_TRUE(WriteSetUp(false, false));
    ASSERT_TRUE(SaveQZSFile(false));
    const QByteArray source = files.sourceBytes();
    const QByteArray data = files.dataBytes();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(files.load());
        ASSERT_TRUE(WriteSetUp(false, false));
        ASSERT_TRUE(SaveQZSFile(false));
        EXPECT_EQ(files.sourceBytes(), source);
        EXPECT_EQ(files.dataBytes(), data);
    }
}

TEST(PairHistory, AFailedSaveIsReportedAndLeavesTheOldFiles)
{
    ThreePairDeck files;
    ASSERT_TRUE(files.load());
    ASSERT_TRUE(SaveQZSFile(false));
    const QByteArray source = files.sourceBytes();
    const QByteArray data = files.dataBytes();
    // The folder listing is compared after the failure, so the failed save may leave no extra file
    // behind.
    const QStringList entries = files.folderEntries();
    // An edit plus DeckChanged means the source file has to be written as well.
    DeckDocuments().DeckTable->setCellText(0, pcQText, QStringLiteral("an edit that will not reach the disk"), 1);
    Deck().DeckChanged = true;
    // The test expects two messages, one naming the data file and then one naming the source.
    files.prompt.expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK, files.data);
    files.prompt.expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK, files.source);
    {
        FileSizeLimit limit(64);
        EXPECT_FALSE(SaveQZSFile(false));
    }
    EXPECT_EQ(files.prompt.seen().back().text,
        QStringLiteral("The deck could not be written to ") + files.source
            + QStringLiteral(". The file has been left as it was."));
    EXPECT_EQ(files.sourceBytes(), source);
    EXPECT_EQ(files.dataBytes(), data);
    EXPECT_EQ(files.folderEntries(), entries);
}

TEST(PairHistory, ASaveIntoAFolderThatIsGoneIsReported)
{
    ThreePairDeck files;
    ASSERT_TRUE(files.load());
    // Both paths lie in a folder that does not exist, so both writes are reported and the save
    // returns false.
    Deck().DataFile = files.path(QStringLiteral("gone/Deck.qzd"));
    Deck().SourceFile = files.path(QStringLiteral("gone/Deck.qzs"));
    Deck().DeckChanged = true;
    files.prompt.expectMessage(
        QStringLiteral("Save Error"), MsgAnswer::OK, QStringLiteral("The statistics could not be written to "));
    files.prompt.expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK, QStringLiteral("The deck could not be written to "));
    EXPECT_FALSE(SaveQZSFile(false));
}

TEST(PairHistory, EveryTextTheEditorCanProduceReadsBackUnchanged)
{
    // Texts built around ^, <, %, line breaks, a section-like marker, a tab and non-ASCII letters.
    const QStringList texts{
        QStringLiteral("plain text"),
        QStringLiteral("^"),
        QStringLiteral("^^^"),
        QStringLiteral("<"),
        QStringLiteral("<<<"),
        QStringLiteral("%"),
        QStringLiteral("%%"),
        QStringLiteral("%%%"),
        QStringLiteral("50%"),
        QStringLiteral("%start"),
        QStringLiteral("%%start"),
        QStringLiteral("a^\r\nb"),
        QStringLiteral("a\r\n^b"),
        QStringLiteral("a\r\n\r\nb"),
        QStringLiteral("\r\nleading break"),
        QStringLiteral("trailing break\r\n"),
        QStringLiteral("^\r\n^\r\n\r\n^^"),
        QStringLiteral("<BMP>not a tag"),
        QStringLiteral("mixed <% and %< and ^%<"),
        QStringLiteral("$#$!A1=split marker"),
        QStringLiteral("tab\there"),
        QStringLiteral("caf\u00e9 \u00a3 \u20ac"),
    };
    DeckFiles files;
    rvf::TRVTableItemInfo& table = tableInMemory(int(texts.size()) * 2);
    int row = 0;
    for (const QString& text : texts) {
        // The text in every text-carrying cell, and once more as the only value before the text.
        for (int col : {int(pcQText), int(pcHint1), int(pcMC1), int(pcMC2), int(pcAText), int(pcComment3), int(pcFIB1)})
            table.setCellText(row, col, text, 1);
        // The category holds the first 20 characters, with breaks turned into spaces.
        table.setCellText(row, pcQCategory, text.left(20).replace(QStringLiteral("\r\n"), QStringLiteral(" ")), 0);
        table.setCellText(row, pcQGraphic, QStringLiteral("pic 100%.jpg"), 0);
        // The next row repeats the text with other last arguments to setCellText and has an answer
        // code of 1.
        table.setCellText(row + 1, pcMC1, text, 2);
        table.setCellText(row + 1, pcQText, text, 1);
        table.setCellText(row + 1, pcAnswerCode, QStringLiteral("1"), 0);
        table.setCellText(row + 1, pcAText, text, 2);
        row += 2;
    }
    Deck().IntroAudio = QStringLiteral("intro%.wav");
    Deck().DeckChanged = true;
    ASSERT_TRUE(SaveQZSFile(false));
    // A copy of the table as it was saved, because the load replaces DeckTable.
    const rvf::TRVTableItemInfo written = table;

    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    const rvf::TRVTableItemInfo& read = *DeckDocuments().DeckTable;
    ASSERT_EQ(read.RowCount(), written.RowCount());
    for (int r = 0; r < read.RowCount(); ++r) {
        for (int col = 0; col < pcPairID; ++col) {
            // The answer side's category follows its question's.
            const QString expected = written.cellText(r, col == pcACategory ? int(pcQCategory) : col);
            // In these columns a line break reads back as a single space.
            const QString multiLine
                = col == pcHint1 || col == pcMC1 || col == pcMC2 || col == pcComment3 || col == pcFIB1 || col == pcQCategory
                ? QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                : expected;
            EXPECT_EQ(read.cellText(r, col), multiLine) << "row " << r << " column " << col;
        }
    }
    EXPECT_EQ(Deck().IntroAudio, QStringLiteral("intro%.wav"));
}

TEST(PairHistory, ResettingToUnlearnedAsksFirst)
{
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        DeckFiles files;
        tableInMemory(3);
        TDeckSession& deck = Deck();
        deck.CorrectToday[2] = 4;
        deck.LongDayCount[2] = 2;
        deck.HistoryState[2] = hsLongTerm;
        deck.CorrectSLC[2] = 9;
        ScriptedPrompt prompt;
        // The same question is asked each time. No leaves every value as it was. Yes clears
        // CorrectToday and LongDayCount and sets hsUnlearned, and CorrectSLC stays 9 in both
        // cases.
        prompt.expectMessage(QStringLiteral("Reset To Unlearned"), answer,
            QStringLiteral("This will reset ALL Questions in this file to Unlearned status - are you sure?"));
        ResetToUnlearned();
        const bool reset = answer == MsgAnswer::Yes;
        EXPECT_EQ(deck.CorrectToday[2], reset ? 0 : 4);
        EXPECT_EQ(deck.LongDayCount[2], reset ? 0 : 2);
        EXPECT_EQ(deck.HistoryState[2], reset ? int(hsUnlearned) : int(hsLongTerm));
        EXPECT_EQ(deck.CorrectSLC[2], 9);
    }
}

TEST(PairHistory, ClearingThePriorityListKeepsTheDisabledMarks)
{
    DeckFiles files;
    tableInMemory(4);
    TDeckSession& deck = Deck();
    // Pairs 1 to 4 hold 0, 0, 1, 2 and 3 from index 1 on. Clearing turns 1 into 0 and 3 into 2 and
    // leaves 2 as it was, so only the bit worth 1 is dropped.
    deck.PairStatus = {0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Priority List"), MsgAnswer::OK, QStringLiteral("The Priority List has been cleared"));
    ClearPriorityList();
    EXPECT_EQ(std::vector<int>(deck.PairStatus.begin() + 1, deck.PairStatus.begin() + 5), (std::vector<int>{0, 0, 2, 2}));
}

TEST(PairHistory, TheDataFileIsEditedInTheTextEditorAndReadAgain)
{
    DeckFiles files;
    files.writeSource(threePairs());
    // A NumSeconds of 0 fails the settings check, so the load ends with lrSetUpError and a Data
    // Error message.
    files.writeData("[QUORVANE]\r\nNoPriority=  1\r\nNumSeconds=  0\r\n");
    // An editor that mends the value the check refused.
    const QString editor
        = files.writeFile(QStringLiteral("bin/editor"), "#!/bin/sh\nsed -i 's/NumSeconds=  0/NumSeconds=  7/' \"$1\"\n");
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ProgramSettings().TextEditor = editor;
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK);
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().LoadResult, lrSetUpError);
    ProgramSettings().TextEditor = editor;
    // The editor runs on the data file and the deck is loaded again once it ends, so NumSeconds
    // reads 7 and the flag is cleared.
    OpenHistoryInEditor();
    EXPECT_EQ(Deck().LoadResult, lrLoaded);
    EXPECT_EQ(::SetUp().NumSeconds, 7);
    EXPECT_FALSE(Deck().DataFileInTextEditor);
}

TEST(PairHistory, TheTextEditorOpensOnlyOnce)
{
    DeckFiles files;
    // With the flag already set, only the message is shown and no editor is started.
    Deck().DataFileInTextEditor = true;
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Already Open"), MsgAnswer::OK,
        QStringLiteral("The current .QZD file is already open in NotePad (or the specified text editor)"));
    OpenHistoryInEditor();
    EXPECT_TRUE(Deck().DataFileInTextEditor);
}

// Environment variables set for a scope and put back after it.
class EnvironmentScope {
public:
    EnvironmentScope& set(const char* name, const QString& value)
    {
        // Saves the old value and whether the variable was set at all. A null QString unsets the
        // variable instead of setting it to empty.
        m_saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
        return *this;
    }
    ~EnvironmentScope()
    {
        // Values are restored in reverse order, so a name that was set twice ends with the value
        // it had before the first set.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (std::get<2>(*it))
                qputenv(std::get<0>(*it), std::get<1>(*it));
            else
                qunsetenv(std::get<0>(*it));
        }
    }

private:
    // Only the name pointer is kept, so each name must outlive the scope; the callers pass string
    // literals.
    std::vector<std::tuple<const char*, QByteArray, bool>> m_saved;
};

// A deck whose settings fail their check until "NumSeconds" is mended, with no
// text editor chosen, and a system whose editors and desktop programs are the
// test's own.
class SystemTextEditor : public ::testing::Test {
protected:
    SystemTextEditor()
    {
        files.writeSource(threePairs());
        files.writeData("[QUORVANE]\r\nNoPriority=  1\r\nNumSeconds=  0\r\n");
        // With PATH and the XDG folders inside the test's folder, only the scripts and desktop
        // entries the test writes can be found. VISUAL and EDITOR start unset.
        environment.set("XDG_DATA_HOME", files.path(QStringLiteral("share")))
            .set("XDG_DATA_DIRS", files.path(QStringLiteral("no system share")))
            .set("PATH", files.path(QStringLiteral("bin")))
            .set("VISUAL", QString())
            .set("EDITOR", QString());
        prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK);
        EXPECT_TRUE(files.load());
        EXPECT_EQ(Deck().LoadResult, lrSetUpError);
        // No editor is chosen, so the system's editor is looked for.
        ProgramSettings().TextEditor.clear();
    }
    // A program that notes its arguments and mends the file named last.
    QString writeMender(const QString& name)
    {
        // The script saves all its arguments to "<program>.args" and edits the last argument,
        // which is the file. It calls sed by its full path because PATH holds only the test's
        // folder.
        const QString program = files.writeFile(QStringLiteral("bin/") + name,
            "#!/bin/sh\nfor last; do :; done\necho \"$@\" > \"$0.args\"\n"
            "/bin/sed -i 's/NumSeconds=  0/NumSeconds=  7/' \"$last\"\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }
    void writeDesktopEntry(const QString& program, bool terminal)
    {
        // The entry is named after the program and says through Terminal whether the program needs
        // a terminal.
        files.writeFile(QStringLiteral("share/applications/") + QFileInfo(program).fileName() + QStringLiteral(".desktop"),
            "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + program.toUtf8()
                + " %F\nTerminal=" + (terminal ? "true" : "false") + "\n");
    }
    QString argumentsOf(const QString& program) const
    {
        return QString::fromUtf8(TestEnvironment::readFile(program + QStringLiteral(".args"))).trimmed();
    }

    DeckFiles files;
    EnvironmentScope environment;
    ScriptedPrompt prompt;
};

TEST_F(SystemTextEditor, TheUsersGraphicalEditorIsRunAndWaitedFor)
{
    const QString editor = writeMender(QStringLiteral("fancyedit"));
    writeDesktopEntry(editor, false);
    // VISUAL carries an extra argument, which the expected argument list shows is passed before
    // the file path.
    environment.set("VISUAL", QStringLiteral("fancyedit --wait"));
    OpenHistoryInEditor();
    EXPECT_EQ(argumentsOf(editor), QStringLiteral("--wait ") + Deck().DataFile);
    // Read again only once the editor had ended.
    EXPECT_EQ(Deck().LoadResult, lrLoaded);
    EXPECT_EQ(::SetUp().NumSeconds, 7);
    EXPECT_FALSE(Deck().DataFileInTextEditor);
}

TEST_F(SystemTextEditor, ATerminalEditorGivesWayToTheDesktopsProgramAndTheUserSaysWhenDone)
{
    const QString terminalEditor = writeMender(QStringLiteral("termedit"));
    writeDesktopEntry(terminalEditor, true);
    // VISUAL names a terminal editor, and EDITOR names a program that was never written, so
    // neither one runs. The xdg-open script in PATH opens the file instead, and the user clicks OK
    // when done.
    environment.set("VISUAL", QStringLiteral("termedit")).set("EDITOR", files.path(QStringLiteral("bin/unlisted")));
    const QString opener = writeMender(QStringLiteral("xdg-open"));
    prompt.expectMessage(QStringLiteral("Text Editor"), MsgAnswer::OK,
        Deck().DataFile + QStringLiteral(" is open in your text editor. Correct it and save it there, then click OK."));
    OpenHistoryInEditor();
    EXPECT_EQ(argumentsOf(opener), Deck().DataFile);
    EXPECT_FALSE(QFileInfo::exists(terminalEditor + QStringLiteral(".args")));
    EXPECT_EQ(Deck().LoadResult, lrLoaded);
    EXPECT_FALSE(Deck().DataFileInTextEditor);
}

TEST_F(SystemTextEditor, WithoutAnyEditorTheUserCorrectsTheFileAndSaysWhenDone)
{
    // A chosen editor that is not there counts as none.
    ProgramSettings().TextEditor = files.path(QStringLiteral("no/such/editor"));
    // With nothing to run, the user is asked to correct the file. The file stays unchanged here,
    // so the reload reports the data error again.
    prompt.expectMessage(QStringLiteral("Text Editor"), MsgAnswer::OK,
        QStringLiteral("No text editor could be started to edit ") + Deck().DataFile
            + QStringLiteral(". Correct the file with a text editor of your choice, then click OK."));
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK);
    OpenHistoryInEditor();
    EXPECT_EQ(Deck().LoadResult, lrSetUpError);
    EXPECT_FALSE(Deck().DataFileInTextEditor);
}

TEST(PairHistory, LinesThatOnlyLookLikeRecordsNeverOverrideTheSavedOnes)
{
    TPairStatLine old = Seen;
    old.Fields[sfCorrectSLC] = 9;
    TPairStatLine saved = Seen;
    saved.Fields[sfCorrectSLC] = 5;
    // Keys that differ from a real key by letter case, by an added sign, or by an embedded NUL
    // byte.
    for (const QByteArray& stray : {QByteArray("q&A1="), QByteArray("Q&A+1="), QByteArray("Q&A1\0=", 6)}) {
        const QByteArray strayLine = stray + record(1, old).mid(5);
        ThreePairDeck files("[QUORVANE]\r\nNoPriority=  1\r\n" + strayLine + "\r\n" + record(1, saved) + "\r\n" + record(2, Seen)
            + "\r\n" + record(3, Seen) + "\r\n");
        ASSERT_TRUE(files.load());
        // The real record that follows the stray line is the one read.
        EXPECT_EQ(Deck().CorrectSLC[1], 5) << stray.toStdString();
        Deck().CorrectSLC[1] = 7;
        // After the save and reload the new value is there, so the save replaced the real record
        // and not the stray line.
        ASSERT_TRUE(SaveQZSFile(false));
        ASSERT_TRUE(files.load());
        EXPECT_EQ(Deck().CorrectSLC[1], 7) << stray.toStdString();
        // Not a record, so kept as any other line of the file.
        EXPECT_TRUE(files.dataBytes().contains(strayLine));
    }
}

TEST(PairHistory, ADataFileWithCarriageReturnLineEndsKeepsEachSessionsProgress)
{
    TPairStatLine first = Seen;
    first.Fields[sfCorrectSLC] = 9;
    // Lines end with CR alone. The settings and records must still be found, and the save must
    // replace pair 1's record instead of adding a second one.
    ThreePairDeck files(
        "[QUORVANE]\rNoPriority=  1\rResume=  1\r" + record(1, first) + "\r" + record(2, Seen) + "\r" + record(3, Seen) + "\r");
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().CorrectSLC[1], 9);
    EXPECT_EQ(::SetUp().Resume, 1);
    Deck().CorrectSLC[1] = 7;
    ASSERT_TRUE(SaveQZSFile(false));
    ASSERT_TRUE(files.load());
    EXPECT_EQ(Deck().CorrectSLC[1], 7);
    EXPECT_EQ(files.dataBytes().count("Q&A1="), 1);
}
