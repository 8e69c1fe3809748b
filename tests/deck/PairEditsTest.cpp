/*
 * Checks that the editor's pair edits (insert, delete, copy and move) carry every part of a pair
 * with it. Those parts are the source table, the deck's statistics, the students' four-character
 * data files and the numbered companion files. Edits are queued on the session in PendingPairEdits
 * and reach the disk when SaveQZSFile writes the renumbered source. UpdateMultiUserFiles rewrites
 * students' files at once when nothing is queued, and otherwise its update joins the queue.
 * EditedDeck follows the editor's call order and keeps a model, origins, which expectInStep
 * compares against disk and memory. The failure tests inject faults through
 * platform::setWriteFault to show that a failed or stopped save leaves every record with its pair.
 */
#include "deck/PairEdits.h"
#include "DeckFiles.h"
#include "deck/CompanionFiles.h"
#include "deck/PairHistory.h"
#include "deck/PairStatLine.h"
#include "deck/SaveJournal.h"
#include "platform/SaveFile.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Both student IDs are four characters long, the form a student's data file name takes.
const QStringList Students{QStringLiteral("ABCD"), QStringLiteral("WXYZ")};

QByteArray records(int pairs, int marker)
{
    QByteArray out;
    for (int k = 1; k <= pairs; ++k) {
        // The fourth field, read back as sfCorrectSLC, holds marker + k, so each record shows
        // which pair and which file it was written for. The marker is 0 for the deck's own file
        // and 100 or 200 for a student's. The pair ID 10000000 + k keeps eight digits.
        AppendPairStatLine(
            out, k, TPairStatLine{{20260310, 0, 2, marker + k, 0, 0, 0, 1, 0, 93005, 20260101, 120000, 10000000 + k, 0}});
        out += "\r\n";
    }
    return out;
}

// The statistics records of a .qzd in file order.
std::vector<TPairStatLine> recordsOf(const QByteArray& qzd)
{
    std::vector<TPairStatLine> found;
    for (const QByteArray& line : qzd.split('\n')) {
        // Splitting on "\n" leaves a trailing "\r" on each CRLF line, which trimmed() removes
        // before the number is read.
        if (PairStatLineNumber(line.trimmed()))
            found.push_back(ParsePairStatLine(line.trimmed()));
    }
    return found;
}

std::vector<int> numbersOf(const QByteArray& qzd)
{
    std::vector<int> found;
    for (const QByteArray& line : qzd.split('\n'))
        if (const auto n = PairStatLineNumber(line.trimmed()))
            found.push_back(*n);
    return found;
}

// The files of a folder copied into another, made afresh.
void CopyFolder(const QString& from, const QString& to)
{
    // Removing the target first makes the copy a snapshot of exactly this moment, with nothing
    // left from an earlier copy.
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

// A deck of numbered pairs whose every part tells which pair it came from:
// pair k asks "Question k", its record counts k right answers (a student's
// 100 + k and 200 + k), its question has the companion "DECKQk.RTF" holding
// "q k", odd pairs an answer sound, and pair 2 a lower-case MP3. A neighbour
// deck whose name starts the same has companions of its own.
class EditedDeck : public DeckFiles {
public:
    // The deck file is decks/Deck.qzs, so companions are named DECK, then Q or A, then the pair
    // number.
    explicit EditedDeck(bool rich)
        : DeckFiles(QStringLiteral("decks/Deck.qzs"))
        , m_rich(rich)
    {
    }

    void build(int pairs)
    {
        QByteArray lines = "[Quorvane]\r\nIntroAudio=\r\n";
        for (int k = 1; k <= pairs; ++k)
            lines += QStringLiteral("Q%1=Question %1\r\nA%1=Answer %1\r\n").arg(k).toLatin1();
        writeSource(lines);
        writeData("[QUORVANE]\r\nLastDayUsed=20260310\r\n" + records(pairs, 0));
        for (int s = 0; s < Students.size(); ++s)
            writeFile(QStringLiteral("decks/Deck%1.qzd").arg(Students[s]),
                "[QUORVANE]\r\nLastDayUsed=20260310\r\n" + records(pairs, 100 * (s + 1)));
        for (int k = 1; k <= pairs; ++k) {
            // Companion names are upper case, while deckA2.mp3 is lower case to check that lookups
            // and renames are not thrown by case.
            writeFile(QStringLiteral("decks/DECKQ%1.RTF").arg(k), "q " + QByteArray::number(k));
            if (k % 2)
                writeFile(QStringLiteral("decks/DECKA%1.WAV").arg(k), "a " + QByteArray::number(k));
        }
        if (pairs >= 2)
            writeFile(QStringLiteral("decks/deckA2.mp3"), "mp3 2");
        // DeckQuiz shares the name prefix, so its DECKQUIZQ1.RTF must never be taken for one of
        // Deck's companions.
        writeFile(QStringLiteral("decks/DeckQuiz.qzs"), "[Quorvane]\r\n");
        writeFile(QStringLiteral("decks/DECKQUIZQ1.RTF"), "quiz");
        ASSERT_TRUE(load());
        if (m_rich) {
            // The same deck as a rich source, written the way a conversion writes it.
            const QString plain = source;
            // Saving with the rich flag writes the same pairs as Deck.qzu. Removing the plain file
            // makes the reopened deck the rich one.
            source = Deck().SourceFile = path(QStringLiteral("decks/Deck.qzu"));
            Deck().SourceChanged = true;
            ASSERT_TRUE(SaveQZSFile(true));
            QFile::remove(plain);
            reopen();
        }
        // Pair k starts with origin k.
        m_origins.clear();
        for (int k = 1; k <= pairs; ++k)
            m_origins.push_back(k);
    }

    void reopen()
    {
        // Freeing the file and clearing the documents before loading leaves none of the old tables
        // in memory.
        FreeQZSFile();
        ClearDeckDocuments();
        ASSERT_TRUE(load());
    }

    // What closing and reopening after an edit does: save, then load again.
    void saveAndReopen()
    {
        ASSERT_TRUE(SaveQZSFile(Deck().IsRichSource));
        reopen();
    }

    // The editor's steps for an insert after pair p, a delete, a copy pasted
    // as pair t and a move to location t; the model follows.
    void insertAfter(int p)
    {
        // The editor raises the count before InsertPair and lowers it after DeletePair.
        // UpdateMultiUserFiles takes the count from before the edit, together with the inserted
        // pair's number or the deleted one's.
        const int count = Deck().PairCount;
        ++Deck().PairCount;
        InsertPair(p);
        saveAndReopen();
        // This is an insert at p + 1 with no deletion, so each student's file gains a fresh record
        // there.
        UpdateMultiUserFiles(p + 1, 0, count);
        // A new pair has origin 0 and sits after the first p pairs.
        m_origins.insert(m_origins.begin() + p, 0);
    }
    void remove(int d)
    {
        const int count = Deck().PairCount;
        DeletePair(d);
        --Deck().PairCount;
        saveAndReopen();
        UpdateMultiUserFiles(0, d, count);
        m_origins.erase(m_origins.begin() + d - 1);
    }
    void paste(int s, int t, bool moving)
    {
        TDeckSession& deck = Deck();
        deck.MovingPair = moving;
        deck.CopyTargetPairNo = t;
        // The paste inserts at t first, so a source at or after t has moved down by one.
        deck.CopySourcePairNo = s >= t ? s + 1 : s;
        ++deck.PairCount;
        PasteCopiedPairFiles();
        saveAndReopen();
    }
    void copy(int s, int t)
    {
        const int count = Deck().PairCount;
        paste(s, t, false);
        UpdateMultiUserFiles(t, 0, count);
        // A copy has the source's text and companions but fresh statistics, which the model shows
        // as the negated origin.
        m_origins.insert(m_origins.begin() + t - 1, -m_origins[size_t(s - 1)]);
    }
    void move(int s, int location)
    {
        const int count = Deck().PairCount;
        // Moving down, the copy is pasted one past the location, because deleting the source above
        // it then shifts it back: moving 2 to 5 pastes at 6, deletes 2 and ends at 5. Moving up
        // pastes at the location and deletes the source, now one lower: moving 5 to 1 pastes at 1
        // and deletes 6.
        const int pasted = s < location ? location + 1 : location;
        paste(s, pasted, true);
        const int source = s >= pasted ? s + 1 : s;
        DeletePair(source);
        --Deck().PairCount;
        saveAndReopen();
        // The moving flag is cleared before the students' files are told of the whole move in one
        // call, giving the new location and the old place.
        Deck().MovingPair = false;
        UpdateMultiUserFiles(location, s, count);
        const int origin = m_origins[size_t(s - 1)];
        m_origins.erase(m_origins.begin() + s - 1);
        m_origins.insert(m_origins.begin() + location - 1, origin);
    }

    // Pair n of the edited deck came from pair origins[n - 1]: 0 for a new
    // pair, minus k for a copy of pair k (its text and files, fresh statistics).
    const std::vector<int>& origins() const { return m_origins; }

    void writeFile(const QString& relative, const QByteArray& bytes) const { TestEnvironment::writeFile(relative, bytes); }
    QByteArray companion(const QString& name) const
    {
        // The lookup ignores case, and a missing companion reads as "none" so expectations can
        // compare bytes alone.
        const QString found = TFolderFiles(path(QStringLiteral("decks"))).find(name);
        return found.isEmpty() ? QByteArray("none") : readFile(found);
    }

    // Everything on disk and in memory agrees with the model.
    void expectInStep() const
    {
        const int count = int(m_origins.size());
        ASSERT_EQ(Deck().PairCount, count);
        const auto own = recordsOf(readFile(Deck().DataFile));
        ASSERT_EQ(int(own.size()), count);
        for (int n = 1; n <= count; ++n) {
            SCOPED_TRACE(n);
            const int origin = m_origins[size_t(n - 1)];
            const int k = std::abs(origin);
            // New pairs have empty question text, while kept pairs and copies show their origin's
            // number.
            EXPECT_EQ(cell(n, pcQText), k ? QStringLiteral("Question %1").arg(k) : QString());
            // Only a pair that kept its own record has a nonzero count; new pairs and copies start
            // at 0.
            EXPECT_EQ(own[size_t(n - 1)].Fields[sfCorrectSLC], origin > 0 ? origin : 0);
            // CorrectSLC is indexed from 1.
            EXPECT_EQ(Deck().CorrectSLC[size_t(n)], origin > 0 ? origin : 0);
            EXPECT_EQ(companion(QStringLiteral("DECKQ%1.RTF").arg(n)), k ? "q " + QByteArray::number(k) : QByteArray("none"));
            EXPECT_EQ(companion(QStringLiteral("DECKA%1.WAV").arg(n)), k % 2 ? "a " + QByteArray::number(k) : QByteArray("none"));
            // Looking for the upper-case MP3 name must find deckA2.mp3 only at whatever place pair
            // 2's content now holds.
            EXPECT_EQ(companion(QStringLiteral("DECKA%1.MP3").arg(n)), k == 2 ? QByteArray("mp3 2") : QByteArray("none"));
            for (int s = 0; s < Students.size(); ++s) {
                const auto lines = recordsOf(readFile(path(QStringLiteral("decks/Deck%1.qzd").arg(Students[s]))));
                ASSERT_EQ(int(lines.size()), count);
                // Each student's record follows its pair too, with that student's offset of 100 or
                // 200.
                EXPECT_EQ(lines[size_t(n - 1)].Fields[sfCorrectSLC], origin > 0 ? 100 * (s + 1) + origin : 0);
            }
        }
        for (int s = 0; s < Students.size(); ++s) {
            std::vector<int> expected(static_cast<size_t>(count));
            std::iota(expected.begin(), expected.end(), 1);
            // Student files hold records numbered 1 to count, with no gaps or repeats.
            EXPECT_EQ(numbersOf(readFile(path(QStringLiteral("decks/Deck%1.qzd").arg(Students[s])))), expected);
        }
        // No companion is left one past the last pair.
        EXPECT_EQ(companion(QStringLiteral("DECKQ%1.RTF").arg(count + 1)), QByteArray("none"));
        // The neighbour deck's companions are neither renamed nor joined by a new one.
        EXPECT_EQ(companion(QStringLiteral("DECKQUIZQ1.RTF")), QByteArray("quiz"));
        EXPECT_EQ(companion(QStringLiteral("DECKQUIZQ2.RTF")), QByteArray("none"));
        // After the save nothing remains queued.
        EXPECT_TRUE(Deck().PendingPairEdits.empty());
    }

private:
    bool m_rich;
    std::vector<int> m_origins;
};

} // namespace

TEST(PairEdits, InsertDeleteCopyAndMoveKeepTableStatisticsStudentsAndCompanionsInStep)
{
    enum Op { Insert, Delete, Copy, Move };
    const struct {
        Op op;
        int a;
        int b;
        const char* name;
    } cases[] = {
        {Insert, 0, 0, "insert before the first pair"},
        {Insert, 3, 0, "insert after a middle pair"},
        {Insert, 5, 0, "insert after the last pair"},
        {Delete, 1, 0, "delete the first pair"},
        {Delete, 3, 0, "delete a middle pair"},
        {Delete, 5, 0, "delete the last pair"},
        {Copy, 1, 1, "copy the first pair to the first place"},
        {Copy, 2, 4, "copy a pair down"},
        {Copy, 5, 2, "copy the last pair up"},
        {Copy, 3, 6, "copy a pair to the end"},
        {Move, 2, 5, "move a pair down to the last location"},
        {Move, 5, 1, "move the last pair to the first location"},
        {Move, 1, 3, "move the first pair to the middle"},
        {Move, 4, 3, "move a pair up by one"},
    };
    // Every case runs on a fresh five-pair deck, first as a plain source and then as a rich one.
    for (const bool rich : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rich ? " (rich)" : " (plain)"));
            EditedDeck deck(rich);
            deck.build(5);
            switch (c.op) {
            case Insert: deck.insertAfter(c.a); break;
            case Delete: deck.remove(c.a); break;
            case Copy: deck.copy(c.a, c.b); break;
            case Move: deck.move(c.a, c.b); break;
            }
            deck.expectInStep();
        }
    }
}

TEST(PairEdits, InsertingPairThreeMovesItsFilesStatisticsCategoriesAndPassMarksUp)
{
    EditedDeck deck(true);
    deck.build(5);
    TDeckSession& session = Deck();
    session.PairCategory[3] = QStringLiteral("Verbs");
    session.PassMark[4] = pmMissed;
    ++session.PairCount;
    InsertPair(2);
    // InsertPair(2) makes a new pair 3, so per-pair tables from 3 up shift by one. Category 3
    // moves to 4, pass mark 4 moves to 5, and old pair 5's count moves to slot 6.
    EXPECT_EQ(session.PairCategory[4], QStringLiteral("Verbs"));
    EXPECT_EQ(session.PassMark[5], pmMissed);
    EXPECT_EQ(session.PassMark[3], pmNotAsked);
    EXPECT_EQ(session.CorrectSLC[6], 5);
    // The new pair starts in Leitner box 1, marked as not asked, with the current date and a fresh
    // eight-digit ID that is also written into its table cell.
    EXPECT_EQ(session.LeitnerBox[3], 1);
    EXPECT_EQ(session.LastEditedDate[3], 20260314);
    EXPECT_EQ(deck.cell(3, pcPairID), QString::number(session.PairID[3]));
    EXPECT_EQ(QString::number(session.PairID[3]).size(), 8);
    // Nothing on disk moves before the source with the new numbering is written.
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ3.RTF")), QByteArray("q 3"));
    EXPECT_TRUE(session.DeckChanged);
    // The save applies the queued renames: DECKQ3 becomes DECKQ4 and DECKA5 becomes DECKA6.
    ASSERT_TRUE(SaveQZSFile(true));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ3.RTF")), QByteArray("none"));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ4.RTF")), QByteArray("q 3"));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKA6.WAV")), QByteArray("a 5"));
    // Renamed files keep the case they had.
    EXPECT_TRUE(QFileInfo::exists(deck.path(QStringLiteral("decks/deckA2.mp3"))));
}

TEST(PairEdits, ANewPairInLeitnerModeWithThePoolAsksForItsBoxUntilTheChoiceIsForTheRest)
{
    ScriptedPrompt prompt;
    EditedDeck deck(false);
    deck.build(4);
    // With the pool bin on and Leitner mode chosen, the box of each new pair is asked for.
    Deck().UseBin0 = 1;
    ::SetUp().QAMode = qmLeitner;
    const auto insert = [](int row) {
        ++Deck().PairCount;
        InsertPair(row);
        // Pair row + 1 is the one just inserted.
        return Deck().LeitnerBox[size_t(row + 1)];
    };
    // Answer 0 puts the pair in box 0 and answer 1 in box 1. Answer 3 gives box 1 and is
    // remembered in NewPairBoxChoice, so the fourth insert asks nothing.
    prompt.expectDialog(EditorBin0DialogName, {0, {}});
    EXPECT_EQ(insert(0), 0);
    prompt.expectDialog(EditorBin0DialogName, {1, {}});
    EXPECT_EQ(insert(0), 1);
    prompt.expectDialog(EditorBin0DialogName, {3, {}});
    EXPECT_EQ(insert(0), 1);
    EXPECT_EQ(insert(0), 1);
    EXPECT_EQ(Globals().NewPairBoxChoice, 3);
    EXPECT_TRUE(prompt.allAnswered());
    // Without the pool new pairs start in box 1 and nothing is asked.
    Deck().UseBin0 = 0;
    // Clearing the remembered choice shows that box 1 here comes from UseBin0 being 0, not from an
    // earlier answer.
    Globals().NewPairBoxChoice = 0;
    EXPECT_EQ(insert(2), 1);
}

TEST(PairEdits, ChangesNeverSavedLeaveTheFilesAsTheSourceOnDiskNumbersThem)
{
    EditedDeck deck(true);
    deck.build(4);
    const QByteArray source = deck.readFile(Deck().SourceFile);
    ++Deck().PairCount;
    InsertPair(0);
    DeletePair(3);
    --Deck().PairCount;
    // With edits already queued, the students' update joins them as the third entry instead of
    // writing now.
    UpdateMultiUserFiles(1, 0, 4);
    EXPECT_EQ(Deck().PendingPairEdits.size(), 3u);
    // Freeing the deck drops the queue. The source, the companions and the students' records stay
    // as they were.
    FreeQZSFile();
    EXPECT_TRUE(Deck().PendingPairEdits.empty());
    EXPECT_EQ(deck.readFile(Deck().SourceFile), source);
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ1.RTF")), QByteArray("q 1"));
    EXPECT_EQ(recordsOf(deck.readFile(deck.path(QStringLiteral("decks/DeckABCD.qzd")))).size(), 4u);
}

TEST(PairEdits, SeveralChangesSavedTogetherReachTheFilesInTheirOrder)
{
    EditedDeck deck(false);
    deck.build(5);
    TDeckSession& session = Deck();
    ++session.PairCount;
    InsertPair(1); // a new pair 2
    DeletePair(5); // the old pair 4
    --session.PairCount;
    session.MovingPair = false;
    session.CopyTargetPairNo = 1;
    session.CopySourcePairNo = 6; // the old pair 5, after the paste's insert
    ++session.PairCount;
    PasteCopiedPairFiles();
    // Only the insert is reported to the students' files, so they end with six records.
    UpdateMultiUserFiles(2, 0, 5);
    deck.saveAndReopen();
    // Old 5 copied, 1, new, 2, 3, 5.
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ1.RTF")), QByteArray("q 5"));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ2.RTF")), QByteArray("q 1"));
    // The new pair has no companion.
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ3.RTF")), QByteArray("none"));
    // Old pair 5 ends at place 6 after the insert, the delete and the paste's own insert, and
    // takes its sound along.
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ6.RTF")), QByteArray("q 5"));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKA6.WAV")), QByteArray("a 5"));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ7.RTF")), QByteArray("none"));
    EXPECT_EQ(deck.cell(6, pcQText), QStringLiteral("Question 5"));
    // The students' files took the one change they were told of.
    EXPECT_EQ(numbersOf(deck.readFile(deck.path(QStringLiteral("decks/DeckABCD.qzd")))), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(UpdateMultiUserFiles, APairInsertedFirstStartsTheStudentsFileAndLongLinesStayWhole)
{
    EditedDeck deck(false);
    deck.build(3);
    const QString student = deck.path(QStringLiteral("decks/DeckABCD.qzd"));
    const QByteArray longKey = "Note=" + QByteArray(400, 'x');
    // The file holds a 400-character key, the records and a second section. The rewrite must keep
    // everything except the record numbering.
    deck.writeFile(
        QStringLiteral("decks/DeckABCD.qzd"), "[QUORVANE]\r\n" + longKey + "\r\n" + records(3, 100) + "[Other]\r\nKey=1\r\n");
    // A clock at five past midnight gives 500 in the new record's time fields.
    deck.clock.set(QDateTime(QDate(2026, 3, 14), QTime(0, 5, 0)));
    UpdateMultiUserFiles(1, 0, 3);
    const QList<QByteArray> lines = deck.readFile(student).split('\n');
    // The nine parts are the header, the long key, four records, the other section's two lines and
    // the empty piece after the last CRLF.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], longKey + '\r');
    // The new first record carries the clock's day, box 1 and the fixed fields of a fresh record.
    EXPECT_TRUE(lines[2].startsWith("Q&A1=20260314 01   0 0 0000000500"));
    EXPECT_TRUE(lines[3].startsWith("Q&A2="));
    // The student's old pair 1, with count 101, is now record 2.
    EXPECT_EQ(ParsePairStatLine(lines[3].trimmed()).Fields[sfCorrectSLC], 101);
    EXPECT_EQ(lines[6], "[Other]\r");
    const TPairStatLine fresh = ParsePairStatLine(lines[2].trimmed());
    EXPECT_EQ(fresh.Fields[sfLastViewedTime], 500);
    EXPECT_EQ(fresh.Fields[sfLastEditedTime], 500);
    EXPECT_EQ(fresh.Fields[sfLeitnerBox], 1);
    // The fresh record takes the ID the session holds for pair 1.
    EXPECT_EQ(fresh.Fields[sfPairID], Deck().PairID[1]);
    // The line is whole: every field, the last one too.
    EXPECT_EQ(lines[2].trimmed().size() - lines[2].indexOf('=') - 1, StatFieldsLength);
}

TEST(UpdateMultiUserFiles, TheFileInUseIsLeftToTheSaveAndTheDecksOwnIsRewritten)
{
    EditedDeck deck(false);
    deck.build(3);
    const QString abcd = deck.path(QStringLiteral("decks/DeckABCD.qzd"));
    const QByteArray inUse = deck.readFile(abcd);
    // Pointing the session's data and statistics files at ABCD makes ABCD the file in use.
    Deck().DataFile = Deck().StatsFile = abcd;
    UpdateMultiUserFiles(0, 2, 3);
    // That file is left for the save. The deck's own Deck.qzd, no longer in use, is rewritten:
    // deleting pair 2 of 3 leaves records 1 and 2, and the second carries old pair 3's count.
    EXPECT_EQ(deck.readFile(abcd), inUse);
    EXPECT_EQ(numbersOf(deck.dataBytes()), (std::vector<int>{1, 2}));
    EXPECT_EQ(recordsOf(deck.dataBytes())[1].Fields[sfCorrectSLC], 3);
    EXPECT_EQ(numbersOf(deck.readFile(deck.path(QStringLiteral("decks/DeckWXYZ.qzd")))), (std::vector<int>{1, 2}));
}

TEST(UpdateMultiUserFiles, ADeckWithoutStudentsFilesChangesNothing)
{
    DeckFiles files;
    files.writeSource(DeckFiles::plainSource({"Q1=a", "A1=b", "Q2=c", "A2=d", "Q3=e", "A3=f"}));
    ASSERT_TRUE(files.load());
    // The folder listing and the data bytes must match exactly before and after.
    const auto before = files.folderEntries();
    const QByteArray data = files.dataBytes();
    UpdateMultiUserFiles(1, 0, 3);
    EXPECT_EQ(files.folderEntries(), before);
    EXPECT_EQ(files.dataBytes(), data);
}

TEST(RenumberHistoryLine, RaisesLowersOrSetsThePairNumberOnly)
{
    // Only the number after "Q&A" changes; the rest of the line is kept byte for byte.
    const QByteArray line = "Q&A12=20260310 02   3 0 0000093005";
    EXPECT_EQ(RenumberHistoryLine(line, 'U'), "Q&A13=20260310 02   3 0 0000093005");
    EXPECT_EQ(RenumberHistoryLine(line, 'D'), "Q&A11=20260310 02   3 0 0000093005");
    // "A" sets the number to the third argument.
    EXPECT_EQ(RenumberHistoryLine(line, 'A', 4), "Q&A4=20260310 02   3 0 0000093005");
    // Lines that are not records come back unchanged.
    EXPECT_EQ(RenumberHistoryLine("LastDayUsed=20260310", 'U'), "LastDayUsed=20260310");
}

TEST(PairEditsFailures, AStatisticsFileThatCannotBeWrittenKeepsEveryFileAsItWas)
{
    ScriptedPrompt prompt;
    EditedDeck deck(true);
    deck.build(4);
    const QByteArray source = deck.readFile(Deck().SourceFile);
    const QByteArray data = deck.dataBytes();
    ++Deck().PairCount;
    InsertPair(0);
    // The fault fails every write to a .qzd file, the deck's statistics and the students' files
    // alike.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral(".qzd")); });
    prompt.expectMessage(
        QStringLiteral("Save Error"), platform::MsgAnswer::OK, QStringLiteral("The statistics could not be written"));
    // The save fails, and the source, statistics and companions are all as they were.
    EXPECT_FALSE(SaveQZSFile(true));
    platform::setWriteFault({});
    EXPECT_EQ(deck.readFile(Deck().SourceFile), source);
    EXPECT_EQ(deck.dataBytes(), data);
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ1.RTF")), QByteArray("q 1"));
    // The change is still there to be saved; once it is, the files follow.
    ASSERT_TRUE(SaveQZSFile(true));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ1.RTF")), QByteArray("none"));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ2.RTF")), QByteArray("q 1"));
}

TEST(PairEditsFailures, ASourceThatCannotBeWrittenPutsTheStatisticsBack)
{
    ScriptedPrompt prompt;
    EditedDeck deck(false);
    deck.build(4);
    const QByteArray source = deck.readFile(Deck().SourceFile);
    const QByteArray data = deck.dataBytes();
    // The deletion is queued, but nothing is written yet.
    DeletePair(1);
    --Deck().PairCount;
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral(".qzs")); });
    prompt.expectMessage(QStringLiteral("Save Error"), platform::MsgAnswer::OK, QStringLiteral("The deck could not be written"));
    // After the failed source write the records compare equal to those from before, and the
    // deletion stays queued for a later save.
    EXPECT_FALSE(SaveQZSFile(false));
    platform::setWriteFault({});
    EXPECT_EQ(deck.readFile(Deck().SourceFile), source);
    EXPECT_EQ(recordsOf(deck.dataBytes()), recordsOf(data));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ1.RTF")), QByteArray("q 1"));
    EXPECT_EQ(Deck().PendingPairEdits.size(), 1u);
}

TEST(PairEditsFailures, AStudentsFileThatCannotBeWrittenIsNamedAndLeftWhole)
{
    ScriptedPrompt prompt;
    EditedDeck deck(false);
    deck.build(4);
    const QString wxyz = deck.path(QStringLiteral("decks/DeckWXYZ.qzd"));
    const QByteArray before = deck.readFile(wxyz);
    // Only WXYZ's writes fail. That file is named in the message and left as it was, while ABCD
    // takes the deletion.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral("WXYZ.qzd")); });
    prompt.expectMessage(QStringLiteral("Pair Files Not Updated"), platform::MsgAnswer::OK, wxyz);
    UpdateMultiUserFiles(0, 2, 4);
    platform::setWriteFault({});
    EXPECT_EQ(deck.readFile(wxyz), before);
    EXPECT_EQ(numbersOf(deck.readFile(deck.path(QStringLiteral("decks/DeckABCD.qzd")))), (std::vector<int>{1, 2, 3}));
}

TEST(PairEditsFailures, ACompanionWhoseNewNameIsTakenStaysAndIsNamed)
{
    ScriptedPrompt prompt;
    EditedDeck deck(false);
    deck.build(3);
    // A stray file already holds the name that pair 3's companion must move to.
    deck.writeFile(QStringLiteral("decks/DECKQ4.RTF"), "left from before");
    ++Deck().PairCount;
    InsertPair(0);
    prompt.expectMessage(QStringLiteral("Pair Files Not Updated"), platform::MsgAnswer::OK, QStringLiteral("DECKQ3.RTF"));
    // The save still succeeds, and the blocked renames are reported rather than forced.
    EXPECT_TRUE(SaveQZSFile(false));
    // Both files are kept; the ones that could not follow are named.
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ4.RTF")), QByteArray("left from before"));
    EXPECT_EQ(deck.companion(QStringLiteral("DECKQ3.RTF")), QByteArray("q 3"));
    // The message also names DECKQ1.RTF, which could not follow either.
    EXPECT_TRUE(prompt.seen().back().text.contains(QStringLiteral("DECKQ1.RTF")));
}

// The program stopped before any write of a save that renumbers pairs (or
// after the last): the deck's folder as it stands then is what the next open
// finds, and there every pair has its own statistics, in its students' files
// too. The students' files are rewritten by the save here, as after a save
// that failed once.
TEST(PairEditsFailures, AStopAtAnyWriteOfASaveLeavesEveryRecordWithItsPair)
{
    const struct {
        bool insert;
        int pairNo;
        const char* name;
    } cases[] = {
        {true, 1, "insert after the first pair"},
        {false, 2, "delete the second pair"},
    };
    for (const bool rich : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rich ? " (rich)" : " (plain)"));
            ScriptedPrompt prompt;
            EditedDeck deck(rich);
            deck.build(5);
            TDeckSession& session = Deck();
            const int count = session.PairCount;
            if (c.insert) {
                ++session.PairCount;
                InsertPair(c.pairNo);
                UpdateMultiUserFiles(c.pairNo + 1, 0, count);
            } else {
                DeletePair(c.pairNo);
                --session.PairCount;
                UpdateMultiUserFiles(0, c.pairNo, count);
            }
            const QString folder = deck.path(QStringLiteral("decks"));
            QStringList stops;
            // The fault hook never fails a write. It snapshots the folder just before each write
            // and returns false, so each snapshot is the folder a stop at that write would leave.
            platform::setWriteFault([&](const QString&) {
                stops.append(deck.path(QStringLiteral("stop%1").arg(stops.size())));
                CopyFolder(folder, stops.back());
                return false;
            });
            const bool saved = SaveQZSFile(rich);
            platform::setWriteFault({});
            ASSERT_TRUE(saved);
            // The finished folder is the last stop, the state after the final write.
            stops.append(folder);
            // The statistics, the source and both students' files at least.
            ASSERT_GE(stops.size(), 5);

            const QString sourceName = QFileInfo(Deck().SourceFile).fileName();
            for (const QString& stop : stops) {
                SCOPED_TRACE(stop.toStdString());
                // Each snapshot is opened as a fresh deck, with the source and data paths pointed
                // into that folder.
                FreeQZSFile();
                ClearDeckDocuments();
                deck.source = stop + u'/' + sourceName;
                deck.data = stop + QStringLiteral("/Deck.qzd");
                // A journal left in a snapshot means a save was cut short. Opening must report it,
                // put the files back and remove the journal.
                if (QFileInfo::exists(SaveJournalName(deck.source)))
                    prompt.expectMessage(QStringLiteral("Interrupted Save"), platform::MsgAnswer::OK,
                        QStringLiteral(" was interrupted. Its files have been put back as they were before that save."));
                ASSERT_TRUE(deck.load());
                ASSERT_TRUE(prompt.allAnswered());
                EXPECT_FALSE(QFileInfo::exists(SaveJournalName(deck.source)));
                for (int n = 1; n <= Deck().PairCount; ++n) {
                    SCOPED_TRACE(n);
                    const QString text = deck.cell(n, pcQText);
                    // The pair's origin is read from its question text; "Question " is nine
                    // characters long.
                    const int k = text.startsWith(u"Question ") ? text.sliced(9).toInt() : 0;
                    // Whatever the stop, the pair's count matches the text it now has, and each
                    // student's record matches it too.
                    EXPECT_EQ(Deck().CorrectSLC[size_t(n)], k);
                    for (int s = 0; s < Students.size(); ++s) {
                        const auto lines = recordsOf(deck.readFile(stop + QStringLiteral("/Deck%1.qzd").arg(Students[s])));
                        ASSERT_EQ(int(lines.size()), Deck().PairCount);
                        EXPECT_EQ(lines[size_t(n - 1)].Fields[sfCorrectSLC], k ? 100 * (s + 1) + k : 0);
                    }
                }
            }
        }
    }
}
