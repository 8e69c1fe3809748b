#include "deck/PairHistory.h"

#include "deck/DataFiles.h"
#include "deck/DateTime.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/PairEdits.h"
#include "deck/PairStatLine.h"
#include "deck/PlainSource.h"
#include "deck/ProgramSettings.h"
#include "deck/Random.h"
#include "deck/SaveJournal.h"
#include "deck/WriteFailures.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/SaveFile.h"
#include "platform/WinPath.h"
#include "rvf/RVFStream.h"
#include "rvf/StyleUse.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr QByteArrayView CrLf = "\r\n";
// The largest identifier a record's eight digits hold.
constexpr int MaxPairID = 99999999;

// The per-pair array behind each field of a record, in field order.
constexpr std::array<std::vector<int> TDeckSession::*, StatFieldCount> RecordArrays{&TDeckSession::LastViewedDate,
    &TDeckSession::CorrectToday, &TDeckSession::LeitnerBox, &TDeckSession::CorrectSLC, &TDeckSession::IncorrectToday,
    &TDeckSession::IncorrectSLC, &TDeckSession::LongDayCount, &TDeckSession::HistoryState, &TDeckSession::PairStatus,
    &TDeckSession::LastViewedTime, &TDeckSession::LastEditedDate, &TDeckSession::LastEditedTime, &TDeckSession::PairID,
    &TDeckSession::ReservedStat};

int newPairID()
{
    return RandomString(8, 1).toInt();
}

// Whether a statistics file was saved; a failure is reported.
bool statisticsSaved(bool saved, const QString& path)
{
    if (!saved)
        ReportWriteFailure(QStringLiteral("The statistics"), path);
    return saved;
}

// ---- Reading ----

class HistoryReader {
public:
    explicit HistoryReader(TDataFiles& files)
        : m_deck(Deck())
        , m_files(files)
        , m_table(DeckDocuments().DeckTable)
        , m_today(Globals().Today)
        , m_now(TimeAsHMS())
        , m_newDay(m_deck.LastDayUsedDate < m_today)
    {
        m_resume = files.intValue(m_deck.DataFile, u"Resume", 0) == 1;
        m_hasIDColumn = m_table && m_table->ColCount() > pcPairID;
        m_matching = m_deck.IsRichSource && m_hasIDColumn && !m_deck.PairIDColumnAdded && !m_deck.PairIDsCreated
            && (m_deck.CompiledKind == ckSource || m_deck.CompiledKind == ckStudy);
    }

    void run()
    {
        QByteArray appended;
        for (int pairNo = 1; pairNo <= m_deck.PairCount; ++pairNo) {
            QByteArray& line = m_deck.StatLines[size_t(pairNo - 1)];
            // Only a pair without a record gets a fresh one: a data file that
            // held records but no settings keeps the learner's statistics.
            if (line == "Z") {
                line = freshRecord(pairNo);
                appended.append(line).append(CrLf);
            }
            TPairStatLine record = ParsePairStatLine(line);
            applyRules(record);
            int& id = record.Fields[sfPairID];
            if (m_deck.PairIDsCreated && m_hasIDColumn)
                id = m_table->cellText(pairNo - 1, pcPairID).trimmed().toInt();
            // An identifier is never 0; a record without one gets one.
            if (id == 0)
                id = newPairID();
            if (m_deck.PairIDColumnAdded && m_hasIDColumn)
                m_table->setCellText(pairNo - 1, pcPairID, QString::number(id), 0);
            if (m_matching) {
                const QString cell = m_table->cellText(pairNo - 1, pcPairID);
                if (cell.compare(QString::number(id), Qt::CaseInsensitive) != 0)
                    record = recordOfCell(pairNo, record, cell);
            }
            store(pairNo, record);
        }
        appendRecords(appended);
    }

private:
    // A record for a pair that has none: box 1, seen and edited now, and the
    // identifier the pair's row carries (a new one when it carries none), so
    // that the record is found by its pair from the first open on.
    QByteArray freshRecord(int pairNo) const
    {
        TPairStatLine record = defaultRecord(1);
        record.Fields[sfPairID] = rowPairID(pairNo);
        if (record.Fields[sfPairID] == 0)
            record.Fields[sfPairID] = newPairID();
        QByteArray line;
        AppendPairStatLine(line, pairNo, record);
        // The dated fields are written with zeros, as new records always were.
        const qsizetype fields = line.indexOf('=') + 1;
        const qsizetype datedLength = StatFieldsLength - StatFieldWidths[sfPairID] - StatFieldWidths[sfReservedStat];
        for (qsizetype i = fields; i < fields + datedLength; ++i)
            if (line[i] == ' ')
                line[i] = '0';
        return line;
    }

    // The identifier in the pair's row, or 0 when the row has none that fits
    // a record (a plain deck, or an identifier column just added for the
    // records to fill).
    int rowPairID(int pairNo) const
    {
        if (!m_hasIDColumn || m_deck.PairIDColumnAdded)
            return 0;
        const int id = m_table->cellText(pairNo - 1, pcPairID).trimmed().toInt();
        return id > 0 && id <= MaxPairID ? id : 0;
    }

    TPairStatLine defaultRecord(int box) const
    {
        TPairStatLine record;
        record.Fields[sfLastViewedDate] = m_today;
        record.Fields[sfLeitnerBox] = box;
        record.Fields[sfLastViewedTime] = m_now;
        record.Fields[sfLastEditedDate] = m_today;
        record.Fields[sfLastEditedTime] = m_now;
        return record;
    }

    void applyRules(TPairStatLine& record) const
    {
        auto& f = record.Fields;
        if (m_newDay) {
            f[sfCorrectToday] = 0;
            f[sfIncorrectToday] = 0;
        }
        if (f[sfLeitnerBox] < 1 && m_deck.UseBin0 == 0)
            f[sfLeitnerBox] = 1;
        if (f[sfLastViewedTime] == 0)
            f[sfLastViewedTime] = m_now;
        if (f[sfLastEditedDate] == 0)
            f[sfLastEditedDate] = m_today;
        if (f[sfLastEditedTime] == 0)
            f[sfLastEditedTime] = m_now;
    }

    // The pair's row carries another identifier than its record: the rows were
    // reordered. The record goes aside for the row that carries its
    // identifier, and the pair takes the record of its own identifier.
    TPairStatLine recordOfCell(int pairNo, const TPairStatLine& record, const QString& cell)
    {
        buildIndexes();
        const int ownID = record.Fields[sfPairID];
        if (laterIndexOf(m_rowsByID, ownID, pairNo - 1) >= 0)
            m_aside.insert(ownID, record);
        const int cellID = cell.trimmed().toInt();
        const int statIndex = laterIndexOf(m_statsByID, cellID, pairNo - 1);
        if (statIndex >= 0) {
            TPairStatLine found = ParsePairStatLine(m_originalLines[size_t(statIndex)]);
            applyRules(found);
            return found;
        }
        if (const auto aside = m_aside.constFind(cellID); aside != m_aside.constEnd())
            return *aside;
        TPairStatLine fallback = defaultRecord(0);
        fallback.Fields[sfPairID] = cellID;
        applyRules(fallback);
        return fallback;
    }

    void buildIndexes()
    {
        if (m_indexed)
            return;
        m_indexed = true;
        m_originalLines = m_deck.StatLines;
        for (int index = 0; index < m_deck.PairCount; ++index) {
            m_rowsByID[m_table->cellText(index, pcPairID).trimmed().toInt()].push_back(index);
            if (m_originalLines[size_t(index)] != "Z")
                m_statsByID[ParsePairStatLine(m_originalLines[size_t(index)]).Fields[sfPairID]].push_back(index);
        }
    }

    // The first index after the given one filed under the identifier, or -1.
    static int laterIndexOf(const QHash<int, std::vector<int>>& index, int id, int after)
    {
        const auto found = index.constFind(id);
        if (found == index.constEnd())
            return -1;
        const auto later = std::upper_bound(found->begin(), found->end(), after);
        return later == found->end() ? -1 : *later;
    }

    void store(int pairNo, const TPairStatLine& record)
    {
        const auto& f = record.Fields;
        const auto n = size_t(pairNo);
        int status = f[sfPairStatus];
        int history = f[sfHistoryState];
        int passMark = pmNotAsked;
        if (status >= 4) {
            status -= 4;
            if (m_resume || m_deck.ReturningFromEditor)
                passMark = history < 4 ? pmAsked : pmMissed;
        }
        if (history >= 4)
            history -= 4;
        // A damaged record can hold a state no save writes, which would read
        // back as another one after the next save: the status keeps its two
        // marks, an unknown history state is unlearned.
        status &= psPriority | psDisabled;
        if (history > hsLongTerm)
            history = hsUnlearned;
        for (int field = 0; field < StatFieldCount; ++field)
            (m_deck.*RecordArrays[size_t(field)])[n] = f[size_t(field)];
        m_deck.HistoryState[n] = history;
        m_deck.PairStatus[n] = status;
        m_deck.PassMark[n] = passMark;
    }

    // New records reach the statistics file at once, at the end of the deck's
    // section. Should that fail they are still in memory and the next save
    // writes every record.
    void appendRecords(const QByteArray& records) const
    {
        if (records.isEmpty())
            return;
        platform::IniDocument* stats = m_files.forUpdate(m_deck.StatsFile);
        if (!statisticsSaved(stats != nullptr, m_deck.StatsFile))
            return;
        stats->appendToSection(Globals().IniSection, records);
        statisticsSaved(m_files.save(m_deck.StatsFile), m_deck.StatsFile);
    }

    TDeckSession& m_deck;
    TDataFiles& m_files;
    rvf::TRVTableItemInfo* m_table;
    int m_today;
    int m_now;
    bool m_newDay;
    bool m_resume = false;
    bool m_hasIDColumn = false;
    bool m_matching = false;
    bool m_indexed = false;
    std::vector<QByteArray> m_originalLines;
    QHash<int, std::vector<int>> m_rowsByID;
    QHash<int, std::vector<int>> m_statsByID;
    QHash<int, TPairStatLine> m_aside;
};

// ---- Writing ----

QByteArray statRecords()
{
    const TDeckSession& deck = Deck();
    QByteArray out;
    out.reserve(qsizetype(deck.PairCount) * 72);
    for (int pairNo = 1; pairNo <= deck.PairCount; ++pairNo) {
        const auto n = size_t(pairNo);
        TPairStatLine record;
        for (int field = 0; field < StatFieldCount; ++field)
            record.Fields[size_t(field)] = (deck.*RecordArrays[size_t(field)])[n];
        int& history = record.Fields[sfHistoryState];
        int& status = record.Fields[sfPairStatus];
        if (deck.PassMark[n] == pmMissed && history < 4)
            history += 4;
        if (deck.PassMark[n] >= pmAsked && status <= 3)
            status += 4;
        AppendPairStatLine(out, pairNo, record);
        out.append(CrLf);
    }
    return out;
}

bool isRecordLine(QByteArrayView line)
{
    return PairStatLineNumber(line).has_value();
}

// A statistics file of its own: the section, "LastDayUsed" and the records.
QByteArray statisticsFileBytes(const QString& today, const QByteArray& records)
{
    return '[' + platform::encode(Globals().IniSection) + "]\r\nLastDayUsed=" + today.toLatin1() + "\r\n" + records;
}

QString todayText()
{
    return QString::number(Globals().Today).rightJustified(8, u'0');
}

// A student's statistics go to a file of their own.
bool separateStatistics()
{
    const TDeckSession& deck = Deck();
    return ProgramSettings().MultiUser == 1 && !platform::winpath::sameName(deck.StatsFile, deck.DataFile);
}

// "LastDayUsed", a rich source's "IntroAudio" and, unless they go to a
// student's file, the records at the end of the deck's section.
void putStatistics(platform::IniDocument& data, bool rich, const QByteArray& records)
{
    const QString& section = Globals().IniSection;
    // The new records are the only set, whether or not the caller emptied the file first.
    data.removeLines(isRecordLine);
    data.setValue(section, u"LastDayUsed", todayText());
    if (rich)
        data.setValue(section, u"IntroAudio", Deck().IntroAudio);
    if (!separateStatistics())
        data.appendToSection(section, records);
}

bool writeStatistics(bool rich, TDataFiles& files)
{
    const TDeckSession& deck = Deck();
    platform::IniDocument* data = files.forUpdate(deck.DataFile);
    if (!statisticsSaved(data != nullptr, deck.DataFile))
        return false;
    const QByteArray records = statRecords();
    putStatistics(*data, rich, records);
    if (!statisticsSaved(files.save(deck.DataFile), deck.DataFile))
        return false;
    return !separateStatistics()
        || statisticsSaved(files.write(deck.StatsFile, statisticsFileBytes(todayText(), records)), deck.StatsFile);
}

QString oneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

// The fields view the table's texts: they are for writing the row, not to keep.
TPlainPairFields sideFields(const rvf::TRVTableItemInfo& table, int row, int base)
{
    TPlainPairFields side;
    side.Name = table.transientCellText(row, base);
    side.Text = table.transientCellText(row, base + 1);
    side.GraphicFile = table.transientCellText(row, base + 2);
    side.MediaFile = table.transientCellText(row, base + 3);
    for (int k = 0; k < 3; ++k)
        side.Notes[size_t(k)] = table.transientCellText(row, base + 4 + k);
    for (int k = 0; k < 6; ++k)
        side.Options[size_t(k)] = table.transientCellText(row, base + 7 + k);
    return side;
}

// The deck table as a plain source.
QByteArray plainSourceBytes()
{
    const TDeckSession& deck = Deck();
    const TDeckDocuments& docs = DeckDocuments();
    QByteArray out;
    out.reserve(qsizetype(deck.PairCount) * 256 + docs.OversizeTail.size() + 64);
    out.append("[Quorvane]\r\nIntroAudio=").append(platform::quotedForReading(platform::encode(oneLine(deck.IntroAudio))));
    out.append(CrLf);
    const rvf::TRVTableItemInfo* table = docs.DeckTable;
    const int rows = table && table->ColCount() >= pcAnswerCode + 1 ? std::min(deck.PairCount, table->RowCount()) : 0;
    for (int row = 0; row < rows; ++row) {
        const QByteArray number = QByteArray::number(row + 1);
        const TPlainPairFields question = sideFields(*table, row, pcQCategory);
        TPlainPairFields answer = sideFields(*table, row, pcACategory);
        answer.Code = table->transientCellText(row, pcAnswerCode);
        out.append('Q').append(number).append('=');
        out.append(platform::encode(PlainQuestionBody(question, table->transientCellText(row, pcQType)))).append(CrLf);
        out.append('A').append(number).append('=');
        out.append(platform::encode(PlainAnswerBody(answer))).append(CrLf);
    }
    out.append(docs.OversizeTail);
    if (!docs.OversizeTail.isEmpty() && !out.endsWith('\n'))
        out.append(CrLf);
    return out;
}

// The deck table's document as a rich source; false when it cannot be
// streamed. Written here rather than by WriteRVFFile so that one checked
// write (saveBytes) serves both kinds of source.
bool richSourceBytes(QByteArray& bytes)
{
    // Styles no cell uses any more (formatting an edit took back) are left out
    // of the file, so that its sheet does not grow from session to session.
    const rvf::UsedStylesOnly used(DeckDocuments().RichViewEdit1, DeckFixedTextStyles, DeckFixedParaStyles);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return rvf::WriteRVFStream(DeckDocuments().RichViewEdit1, buffer);
}

bool writeSource(const QString& file, bool rich, TDataFiles& files)
{
    QByteArray source;
    bool sourceSaved = true;
    if (rich)
        sourceSaved = richSourceBytes(source);
    else
        source = plainSourceBytes();
    sourceSaved = sourceSaved && files.write(file, source);
    if (!sourceSaved)
        ReportWriteFailure(QStringLiteral("The deck"), file);
    return sourceSaved;
}

} // namespace

void ReadPairHistory()
{
    TDataFiles files;
    ReadPairHistory(files);
}

void ReadPairHistory(TDataFiles& files)
{
    // A fresh seed for the identifiers of the pairs that get new records.
    RandomBelow(1, 1);
    HistoryReader(files).run();
}

bool SaveQZSFile(bool Rich)
{
    TDataFiles files;
    return SaveQZSFile(Rich, files);
}

void PutStatistics(bool Rich, platform::IniDocument& data)
{
    putStatistics(data, Rich, statRecords());
}

bool SaveQZSFile(bool Rich, TDataFiles& files)
{
    const TDeckSession& deck = Deck();
    const bool writesSource = !deck.ReadOnlyDeck && (deck.DeckChanged || deck.SourceChanged);
    // Rows were inserted, deleted or moved since the last save: the statistics
    // and the source take the new numbering together or not at all, also
    // when the program is stopped between the writes.
    std::optional<TSaveJournal> journal;
    const qsizetype writtenBefore = files.writtenFiles().size();
    if (writesSource && !deck.PendingPairEdits.empty())
        journal.emplace().Begin(
            deck.SourceFile, QStringList{deck.DataFile, deck.StatsFile, deck.SourceFile} + PendingStudentFiles());
    const bool saved = writeStatistics(Rich, files);
    if (!writesSource)
        return saved;
    if ((journal && !saved) || !writeSource(deck.SourceFile, Rich, files)) {
        if (journal) {
            // Put back as they were when the journal began.
            if (journal->RollBack())
                files.forgetWritesAfter(writtenBefore);
            files.forgetAll();
        }
        return false;
    }
    ApplyPendingPairEdits([&journal] {
        if (journal)
            journal->End();
    });
    return saved;
}

bool SaveSourceAs(const QString& file, bool Rich)
{
    TDataFiles files;
    return writeSource(file, Rich, files);
}

bool WriteStatisticsCopy(const QString& file)
{
    return platform::saveFileAtomically(file, statisticsFileBytes(todayText(), statRecords()));
}

void ResetToUnlearned()
{
    const platform::MsgAnswer answer = platform::showMessage(QStringLiteral("Reset To Unlearned"),
        QStringLiteral("This will reset ALL Questions in this file to Unlearned status - are you sure?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Question);
    if (answer != platform::MsgAnswer::Yes)
        return;
    TDeckSession& deck = Deck();
    const auto last = std::min(size_t(std::max(deck.PairCount, 0)) + 1, deck.HistoryState.size());
    for (size_t pair = 1; pair < last; ++pair) {
        deck.CorrectToday[pair] = 0;
        deck.LongDayCount[pair] = 0;
        deck.HistoryState[pair] = hsUnlearned;
    }
}

void ClearPriorityList()
{
    TDeckSession& deck = Deck();
    const auto last = std::min(size_t(std::max(deck.PairCount, 0)) + 1, deck.PairStatus.size());
    for (size_t pair = 1; pair < last; ++pair)
        deck.PairStatus[pair] &= ~psPriority;
    platform::showMessage(QStringLiteral("Priority List"), QStringLiteral("The Priority List has been cleared"));
}

namespace {

// The program the "TextEditor" setting names (a program file, or a program on
// the search path), run on the file and waited for; false when none runs.
bool runChosenTextEditor(const QString& file)
{
    const QString chosen = ProgramSettings().TextEditor;
    const bool usable = !chosen.isEmpty()
        && (QFileInfo(platform::winpath::toLocal(chosen)).isFile() || !QStandardPaths::findExecutable(chosen).isEmpty());
    return usable && RunAndWait(platform::winpath::toLocal(chosen), {file}) >= 0;
}

// A text editor of this system: the user's graphical editor, waited for; else
// the desktop's program for the file, which runs on its own, so the user says
// when the file is done.
void runSystemTextEditor(const QString& file)
{
    if (const std::optional<QStringList> editor = platform::graphicalTextEditor()) {
        if (RunAndWait(editor->first(), editor->mid(1) << file) >= 0)
            return;
    }
    if (platform::openWithDesktop(file))
        platform::showMessage(QStringLiteral("Text Editor"),
            file + QStringLiteral(" is open in your text editor. Correct it and save it there, then click OK."));
    else
        platform::showMessage(QStringLiteral("Text Editor"),
            QStringLiteral("No text editor could be started to edit ") + file
                + QStringLiteral(". Correct the file with a text editor of your choice, then click OK."),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

} // namespace

void OpenHistoryInEditor()
{
    TDeckSession& deck = Deck();
    if (deck.DataFileInTextEditor) {
        platform::showMessage(QStringLiteral("Already Open"),
            QStringLiteral("The current .QZD file is already open in NotePad (or the specified text editor)"),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        return;
    }
    deck.DataFileInTextEditor = true;
    if (!runChosenTextEditor(deck.DataFile))
        runSystemTextEditor(deck.DataFile);
    deck.DataFileEditorShown = true;
    ReadSetUp();
    ApplySettingsTextStyles();
    deck.DataFileEditorShown = false;
    deck.DataFileInTextEditor = false;
}
