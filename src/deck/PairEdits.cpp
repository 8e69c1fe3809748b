/*
 * Keeps a deck's per-pair data in step when pairs are inserted, deleted, copied or moved. Table
 * rows and the in-memory per-pair arrays change immediately, while each edit is queued in
 * PendingPairEdits together with the source file it belongs to. ApplyPendingPairEdits, run at
 * save, rewrites the other statistics files and then renames, deletes and copies pair companion
 * files on disk in queue order. It reports every file it could not update in one message.
 * UpdateMultiUserFiles rewrites statistics files at once when nothing is queued, and queues the
 * edit otherwise.
 */
#include "deck/PairEdits.h"

#include "deck/CompanionFiles.h"
#include "deck/DateTime.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckFileSet.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/PairStatLine.h"
#include "deck/Random.h"
#include "platform/Prompt.h"
#include "platform/SaveFile.h"
#include "platform/TextLines.h"
#include "platform/WinPath.h"
#include "rvf/RVFStream.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <utility>

namespace winpath = platform::winpath;

namespace {

// ---- The per-pair arrays ----

// Each array gets an entry at the pair's place, the entries after it moving
// up by one; the arrays grow when the spare entries are used up, so that
// inserts before the next reload never run out of room.
void OpenArrayGap(TDeckSession& deck, int pairNo)
{
    // Integer arrays and PairCategory are indexed by pair number, while StatLines is indexed from
    // 0, hence pairNo - 1 for it.
    const auto at = size_t(pairNo);
    const int size = std::max(deck.PairArraySize, deck.PairCount + PairArrayReserve);
    for (std::vector<int> TDeckSession::*array : PairIntArrays) {
        std::vector<int>& values = deck.*array;
        // Inserting at min(at, size) appends when the pair lies past the current end.
        values.insert(values.begin() + qsizetype(std::min(at, values.size())), 0);
        // The insert lengthens each array by one. The resize then trims the last entry or pads
        // with defaults, so every array ends at the same size.
        values.resize(size_t(size), 0);
    }
    deck.PairCategory.insert(deck.PairCategory.begin() + qsizetype(std::min(at, deck.PairCategory.size())), QStringLiteral("0"));
    deck.PairCategory.resize(size_t(size), QStringLiteral("0"));
    deck.StatLines.insert(deck.StatLines.begin() + qsizetype(std::min(at - 1, deck.StatLines.size())), QByteArrayLiteral("Z"));
    deck.StatLines.resize(size_t(size), QByteArrayLiteral("Z"));
    deck.PairArraySize = size;
}

// The pair's entries go; those after it move down by one, and the arrays keep their size.
void CloseArrayGap(TDeckSession& deck, int pairNo)
{
    const auto at = size_t(pairNo);
    for (std::vector<int> TDeckSession::*array : PairIntArrays) {
        std::vector<int>& values = deck.*array;
        if (at < values.size()) {
            values.erase(values.begin() + qsizetype(at));
            // Appending a default keeps each array's length unchanged. The defaults are the same
            // ones OpenArrayGap pads with.
            values.push_back(0);
        }
    }
    if (at < deck.PairCategory.size()) {
        deck.PairCategory.erase(deck.PairCategory.begin() + qsizetype(at));
        deck.PairCategory.push_back(QStringLiteral("0"));
    }
    if (at - 1 < deck.StatLines.size()) {
        deck.StatLines.erase(deck.StatLines.begin() + qsizetype(at - 1));
        deck.StatLines.push_back(QByteArrayLiteral("Z"));
    }
}

void TakeValuesOf(TDeckSession& deck, int pairNo, int from)
{
    // Only the integer arrays and the category are copied; the pair's statistics line is not.
    for (std::vector<int> TDeckSession::*array : PairIntArrays)
        (deck.*array)[size_t(pairNo)] = (deck.*array)[size_t(from)];
    deck.PairCategory[size_t(pairNo)] = deck.PairCategory[size_t(from)];
}

// In Leitner mode with the pool in use, the learner says where new pairs go,
// once for each pair until the choice is for the remaining ones.
int NewPairBox(const TDeckSession& deck)
{
    // The answer is kept in Globals between calls. Codes 2 and 3 stop the question for later
    // pairs. Odd codes put the pair in box 1 and even codes in box 0, so 3 means box 1 without
    // asking again, while 0 means box 0 and asks again next time.
    int& choice = Globals().NewPairBoxChoice;
    // Without the pool in use, every new pair starts in box 1.
    if (deck.UseBin0 != 1)
        return 1;
    if (SetUp().QAMode == qmLeitner && choice < 2) {
        const int chosen = platform::prompt().dialog({EditorBin0DialogName, {}}).code;
        // Any other dialog result is taken as 0.
        choice = chosen >= 0 && chosen <= 3 ? chosen : 0;
    }
    return choice % 2 == 1 ? 1 : 0;
}

void GiveFreshValues(TDeckSession& deck, int pairNo)
{
    const auto n = size_t(pairNo);
    const int box = NewPairBox(deck);
    for (std::vector<int> TDeckSession::*array : PairIntArrays)
        (deck.*array)[n] = 0;
    const int today = Globals().Today;
    const int now = TimeAsHMS();
    deck.LastViewedDate[n] = today;
    deck.LastViewedTime[n] = now;
    deck.LastEditedDate[n] = today;
    deck.LastEditedTime[n] = now;
    deck.LeitnerBox[n] = box;
    deck.PairCategory[n] = QStringLiteral("0");
    // The ID is made as text. The same text goes into the table's ID column, and its integer value
    // goes into PairID.
    const QString id = RandomString(8, 1);
    deck.PairID[n] = id.toInt();
    if (rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable; table && table->ColCount() > pcPairID)
        table->setCellText(pairNo - 1, pcPairID, id, 0);
}

void Queue(TPairEdit::TKind kind, int target, int source, int count)
{
    TDeckSession& deck = Deck();
    // The pair ID stays 0, and the current source file is stored so that ApplyPendingPairEdits can
    // tell whether the save goes to the same deck root.
    deck.PendingPairEdits.push_back({kind, target, source, count, 0, deck.SourceFile});
}

// ---- Companion files on disk ----

// The deck's pair companions by pair number, renamed, deleted and copied as
// the rows were, one change after the other.
class CompanionRenumbering {
public:
    // Companion files are gathered once from the deck's folder and grouped by their pair number.
    // Each change updates this map, so later edits in the queue see the renumbered files.
    explicit CompanionRenumbering(const QString& sourceFile)
        : m_sourceFile(sourceFile)
        , m_baseLength(winpath::fileName(CompanionBase(sourceFile)).size())
    {
        const TFolderFiles folder(winpath::folderOf(sourceFile));
        for (TPairCompanion& companion : FindPairCompanions(sourceFile, folder))
            m_byPair[companion.PairNo].push_back(std::move(companion));
    }

    // Pairs first to last move up or down by one, the far end first so that no name is taken.
    void shiftUp(int first, int last)
    {
        // Example: shiftUp(3, 5) renames 5 to 6, then 4 to 5, then 3 to 4. Going upward would find
        // 4's name still taken when 3 moves.
        for (int k = last; k >= first; --k)
            move(k, k + 1);
    }
    void shiftDown(int first, int last)
    {
        for (int k = first; k <= last; ++k)
            move(k, k - 1);
    }

    void remove(int pairNo)
    {
        const auto found = m_byPair.find(pairNo);
        if (found == m_byPair.end())
            return;
        for (const TPairCompanion& companion : found->second) {
            // Files that could not be deleted are reported, and they are no longer tracked either
            // way.
            if (!RemoveDeckFile(companion.Path))
                m_failed.append(companion.Path);
        }
        m_byPair.erase(found);
    }

    void carry(int from, int to)
    {
        const auto found = m_byPair.find(from);
        if (found == m_byPair.end())
            return;
        for (const TPairCompanion& companion : found->second) {
            if (!StaysInFolder(companion.Path))
                continue;
            TPairCompanion copy = companion;
            copy.PairNo = to;
            copy.Path = renumbered(companion, to);
            // CopyFileSet returns the failures, so an empty list means the copy was made. Only
            // then is the copy tracked under the new pair, so that later edits move it too.
            if (CopyFileSet({{companion.Path, copy.Path}}).isEmpty())
                m_byPair[to].push_back(std::move(copy));
            else
                m_failed.append(copy.Path);
        }
    }

    const QStringList& failed() const { return m_failed; }

private:
    // The same name with another number, keeping the case it has on disk.
    QString renumbered(const TPairCompanion& companion, int pairNo) const
    {
        // Keeps the first m_baseLength + 1 characters as they are on disk, then puts in the new
        // number, then everything from the last dot on.
        const QString name = winpath::fileName(companion.Path);
        const qsizetype dot = name.lastIndexOf(u'.');
        return winpath::join(
            winpath::folderOf(companion.Path), name.first(m_baseLength + 1) + QString::number(pairNo) + name.sliced(dot));
    }

    void move(int from, int to)
    {
        const auto found = m_byPair.find(from);
        if (found == m_byPair.end())
            return;
        std::vector<TPairCompanion> moved;
        for (TPairCompanion& companion : found->second) {
            const QString target = renumbered(companion, to);
            // A name that is taken is left alone, with both files.
            if (QFileInfo::exists(target) || !QFile::rename(companion.Path, target)) {
                m_failed.append(companion.Path);
                continue;
            }
            companion.Path = target;
            companion.PairNo = to;
            moved.push_back(std::move(companion));
        }
        // The old number's entry is dropped even for files that failed to move, so later edits
        // leave them alone.
        m_byPair.erase(found);
        if (!moved.empty())
            m_byPair[to] = std::move(moved);
    }

    QString m_sourceFile;
    qsizetype m_baseLength;
    std::map<int, std::vector<TPairCompanion>> m_byPair;
    QStringList m_failed;
};

// ---- Students' statistics files ----

// The statistics files that the save does not write: the deck's own .qzd when
// a student's file is in use, and every student's file but that one.
QStringList OtherStatisticsFiles()
{
    const TDeckSession& deck = Deck();
    const QStringList students = StudentFiles(deck.SourceFile);
    // Without any students' files there is nothing to rewrite besides the saved file.
    if (students.isEmpty())
        return {};
    QStringList files;
    // The deck's own data file is included only when a student's file is the one being saved.
    if (!winpath::sameName(deck.DataFile, deck.DeckDataFile))
        files.append(deck.DeckDataFile);
    for (const QString& student : students) {
        if (!winpath::sameName(winpath::fileName(student), winpath::fileName(deck.DataFile)))
            files.append(student);
    }
    return files;
}

// Where the line of pair n goes: its new number, or 0 when it is dropped.
int NewNumber(int n, int target, int source)
{
    // Insert (source 0): pairs at or above target move up one. For target 3, pair 3 becomes 4 and
    // pair 2 stays.
    if (source == 0)
        return n >= target ? n + 1 : n;
    // Delete (target 0): the source line is dropped and higher pairs move down one.
    if (target == 0)
        return n == source ? 0 : n > source ? n - 1 : n;
    // Move, for example 2 to 5: 2 becomes 5, and 3, 4 and 5 become 2, 3 and 4. Moving 5 to 2, 5
    // becomes 2, and 2, 3 and 4 become 3, 4 and 5.
    if (n == source)
        return target;
    if (source < target)
        return n > source && n <= target ? n - 1 : n;
    return n >= target && n < source ? n + 1 : n;
}

// The file with its statistics lines renumbered, in pair order where the
// first of them stood; every other line stays as it was, and no line is cut.
QByteArray RenumberedFile(const QByteArray& content, const TPairEdit& edit)
{
    QByteArray out;
    out.reserve(content.size() + 128);
    std::vector<std::pair<int, QByteArray>> records;
    qsizetype recordsAt = -1;
    platform::TextLines lines(content);
    for (platform::TextLine line; lines.next(line);) {
        const std::optional<int> pairNo = PairStatLineNumber(line.text);
        if (!pairNo) {
            out.append(line.text).append(line.ending);
            continue;
        }
        if (recordsAt < 0)
            recordsAt = out.size();
        // Direction 'A' passes n as the explicit new number. Lines mapped to 0 are left out.
        if (const int n = NewNumber(*pairNo, edit.Target, edit.Source); n > 0)
            records.emplace_back(n, RenumberHistoryLine(line.text.toByteArray(), 'A', n));
    }
    if (edit.Source == 0)
        records.emplace_back(edit.Target, NewPairHistoryLine(edit.Target, edit.PairID));
    // The sort is stable, so lines with equal numbers keep their file order.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QByteArray block;
    for (const auto& record : records)
        block.append(record.second).append("\r\n");
    // With no statistics lines, the block goes at the end, after a CRLF if the last line lacked a
    // line ending.
    if (recordsAt < 0) {
        if (!out.isEmpty() && !out.endsWith('\n'))
            out.append("\r\n");
        recordsAt = out.size();
    }
    return out.insert(recordsAt, block);
}

QStringList RewriteStudentFiles(const TPairEdit& edit)
{
    QStringList failed;
    for (const QString& path : OtherStatisticsFiles()) {
        QFile file(path);
        // A file that cannot be read or saved is listed, and the remaining files are still
        // processed.
        if (!file.open(QIODevice::ReadOnly)) {
            failed.append(path);
            continue;
        }
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError || !platform::saveFileAtomically(path, RenumberedFile(content, edit)))
            failed.append(path);
    }
    return failed;
}

void ReportFilesNotInStep(const QStringList& failed)
{
    if (failed.isEmpty())
        return;
    platform::showMessage(QStringLiteral("Pair Files Not Updated"),
        QStringLiteral("The pairs were saved in their new order, but these files could not be brought in step with it "
                       "and may belong to another pair now:\n")
            + FileListText(failed),
        platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

} // namespace

void InsertPair(int row)
{
    TDeckSession& deck = Deck();
    // row is 0-based; pair numbers count from 1.
    const int pairNo = row + 1;
    if (rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable)
        table->InsertRows(row, 1);
    OpenArrayGap(deck, pairNo);
    // A moved pair keeps its values. Any other new pair gets fresh ones, a new ID included.
    if (deck.MovingPair)
        TakeValuesOf(deck, pairNo, deck.CopySourcePairNo);
    else
        GiveFreshValues(deck, pairNo);
    // Count is recorded as PairCount - 1 and is used at save as the last pair whose companions
    // shift up.
    Queue(TPairEdit::Insert, pairNo, 0, deck.PairCount - 1);
    deck.DeckChanged = true;
}

void DeletePair(int pairNo)
{
    TDeckSession& deck = Deck();
    if (rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable; table && pairNo >= 1 && pairNo <= table->RowCount())
        table->DeleteRows(pairNo - 1, 1);
    CloseArrayGap(deck, pairNo);
    // At save, the companions of pair pairNo are deleted, and those of pairs above it, up to
    // PairCount, shift down.
    Queue(TPairEdit::Delete, 0, pairNo, deck.PairCount);
    deck.DeckChanged = true;
}

void CopyTablePair()
{
    const TDeckSession& deck = Deck();
    // Inserting at CopyTargetPairNo - 1 makes the new empty row the target pair.
    InsertPair(deck.CopyTargetPairNo - 1);
    rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable;
    if (!table)
        return;
    const int target = deck.CopyTargetPairNo - 1;
    const int source = deck.CopySourcePairNo - 1;
    // A copy stops before the ID column and so keeps the fresh ID written by GiveFreshValues. A
    // move copies every column, the ID included.
    const int columns = std::min(deck.MovingPair ? PairColumnCount : int(pcPairID), table->ColCount());
    for (int col = 0; col < columns; ++col)
        rvf::ReplaceRichContent(std::as_const(*table).Cell(source, col), table->Cell(target, col));
}

void PasteCopiedPairFiles()
{
    TDeckSession& deck = Deck();
    CopyTablePair();
    // This is queued after the Insert edit that CopyTablePair queued. At save, the companions
    // therefore shift up first and are then copied from source to target.
    Queue(TPairEdit::Carry, deck.CopyTargetPairNo, deck.CopySourcePairNo, deck.PairCount);
    deck.DeckChanged = true;
}

void UpdateMultiUserFiles(int target, int source, int pairCount)
{
    TDeckSession& deck = Deck();
    if (target == 0 && source == 0)
        return;
    // Only an insert (source 0) carries an ID, taken from PairID at the target. Any other case
    // gives 0, which makes NewPairHistoryLine draw a random ID.
    const int pairID = source == 0 && target >= 1 && size_t(target) < deck.PairID.size() ? deck.PairID[size_t(target)] : 0;
    const TPairEdit edit{TPairEdit::Students, target, source, pairCount, pairID, deck.SourceFile};
    // With edits already queued, the rewrite waits for the save so it follows them in order.
    // Otherwise the files are rewritten now.
    if (!deck.PendingPairEdits.empty()) {
        deck.PendingPairEdits.push_back(edit);
        return;
    }
    ReportFilesNotInStep(RewriteStudentFiles(edit));
}

QByteArray RenumberHistoryLine(const QByteArray& line, char direction, int target)
{
    const std::optional<int> pairNo = PairStatLineNumber(line);
    if (!pairNo)
        return line;
    // 'U' adds one, 'D' subtracts one, and any other direction sets the number to target. For
    // example, "Q&A7=..." with 'U' becomes "Q&A8=...", with everything from '=' kept.
    const int n = direction == 'U' ? *pairNo + 1 : direction == 'D' ? *pairNo - 1 : target;
    return "Q&A" + QByteArray::number(n) + line.sliced(line.indexOf('='));
}

QByteArray NewPairHistoryLine(int pairNo, int pairID)
{
    // The date is padded to 8 digits and the time to 6 digits with zeros. The ID is right-aligned
    // in 8 columns, or is random text when the ID is 0.
    const QByteArray today = QByteArray::number(Globals().Today).rightJustified(8, '0');
    const QByteArray now = QByteArray::number(TimeAsHMS()).rightJustified(6, '0');
    const QByteArray id = pairID > 0 ? QByteArray::number(pairID).rightJustified(8, ' ') : RandomString(8, 1).toLatin1();
    return "Q&A" + QByteArray::number(pairNo) + '=' + today + " 01   0 0 0000" + now + today + now + id + "       0";
}

QStringList PendingStudentFiles()
{
    // Lets a caller learn before the save which files it will rewrite. The list is empty when no
    // Students edit is queued.
    const std::vector<TPairEdit>& edits = Deck().PendingPairEdits;
    const bool students
        = std::any_of(edits.begin(), edits.end(), [](const TPairEdit& edit) { return edit.Kind == TPairEdit::Students; });
    return students ? OtherStatisticsFiles() : QStringList();
}

void ApplyPendingPairEdits(const std::function<void()>& statisticsWritten)
{
    TDeckSession& deck = Deck();
    // The files follow a source of the same root only: a copy written elsewhere leaves them.
    if (deck.PendingPairEdits.empty()
        || !winpath::sameName(CompanionBase(deck.PendingPairEdits.front().SourceFile), CompanionBase(deck.SourceFile))) {
        if (statisticsWritten)
            statisticsWritten();
        return;
    }
    // The queue is emptied before the edits are applied, so calling again does nothing until new
    // edits are queued.
    const std::vector<TPairEdit> edits = std::exchange(deck.PendingPairEdits, {});
    QStringList failed;
    for (const TPairEdit& edit : edits) {
        if (edit.Kind == TPairEdit::Students)
            failed += RewriteStudentFiles(edit);
    }
    if (statisticsWritten)
        statisticsWritten();
    // Statistics files are rewritten before the callback runs, and companion files are renumbered
    // after it.
    CompanionRenumbering companions(deck.SourceFile);
    for (const TPairEdit& edit : edits) {
        switch (edit.Kind) {
        case TPairEdit::Insert: companions.shiftUp(edit.Target, edit.Count); break;
        case TPairEdit::Delete:
            companions.remove(edit.Source);
            companions.shiftDown(edit.Source + 1, edit.Count);
            break;
        case TPairEdit::Carry: companions.carry(edit.Source, edit.Target); break;
        case TPairEdit::Students: break;
        }
    }
    // Companion and statistics failures go out together in one message.
    ReportFilesNotInStep(companions.failed() + failed);
}
