#include "deck/DeckLoad.h"

#include "deck/CompanionFiles.h"
#include "deck/DataFiles.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/PairHistory.h"
#include "deck/PairStatLine.h"
#include "deck/PlainSource.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/Random.h"
#include "deck/SaveJournal.h"
#include "deck/TextBuffer.h"
#include "deck/WriteFailures.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "platform/TextLines.h"
#include "platform/WinPath.h"
#include "rvf/RVFStream.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>

#include <algorithm>
#include <bit>
#include <deque>
#include <optional>
#include <utility>

namespace winpath = platform::winpath;

namespace {

constexpr int PairIDColumn = pcPairID;
constexpr int OldTableColumns = 28;
constexpr int FirstUsedDate = 19960801;
constexpr qsizetype StatLineLength = 76;
constexpr int QuestionBase = pcQCategory;
constexpr int AnswerBase = pcACategory;
// Offsets from a side's first column.
constexpr int TextOffset = 1;
constexpr int GraphicOffset = 2;
constexpr int MediaOffset = 3;
constexpr int NotesOffset = 4;
constexpr int OptionsOffset = 7;

const QString& section()
{
    return Globals().IniSection;
}

// LoadingDeck for exactly as long as the load runs, whichever way it ends;
// nothing of a compiled deck is still being unpacked after it.
class LoadingScope {
public:
    LoadingScope() { Deck().LoadingDeck = true; }
    ~LoadingScope()
    {
        Deck().Unpacking.reset();
        Deck().LoadingDeck = false;
    }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
};

bool isVideo(const QString& file)
{
    const QString upper = file.toUpper();
    for (const char16_t* ext : {u".AVI", u".MOV", u".MPE", u".MPEG", u".MPG", u".QT"})
        if (upper.contains(QStringView(ext)))
            return true;
    return false;
}

// A compiled deck's pictures and media were unpacked beside its source.
QString pairFileName(const QString& stored)
{
    const TDeckSession& deck = Deck();
    if (deck.CompiledKind == ckSource)
        return stored;
    return winpath::join(winpath::folderOf(deck.SourceFile), winpath::fileName(stored));
}

void copyCell(const rvf::TRVTableCellData& source, rvf::TRVTableCellData& destination)
{
    destination.clear();
    for (const rvf::TCustomRVItemInfo& item : source)
        destination.appendItem(item);
    destination.TrailingCheckpoint = source.TrailingCheckpoint;
}

void showError(const QString& caption, const QString& text)
{
    platform::showMessage(caption, text, platform::MsgButtons::OK, platform::MsgIcon::Error);
}

// ---- The work table and the current pair ----

std::unique_ptr<rvf::TRVTableItemInfo> newTable(int rows, int cols, const rvf::Document& owner, int bestWidth)
{
    auto table = std::make_unique<rvf::TRVTableItemInfo>(rows, cols, owner);
    table->BestWidth = bestWidth;
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    return table;
}

rvf::TRVTableItemInfo* appendTable(rvf::Document& document, std::unique_ptr<rvf::TRVTableItemInfo> table)
{
    rvf::TRVTableItemInfo* placed = table.get();
    document.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    return placed;
}

void buildWorkTable()
{
    TDeckDocuments& docs = DeckDocuments();
    docs.CurrentPair = {};
    docs.WorkCells = {};
    docs.TestTable = nullptr;
    docs.RichViewEdit2.clear();
    auto table = newTable(1, WorkTableCellCount, docs.RichViewEdit2, 500);
    for (int col = 0; col < WorkTableCellCount; ++col)
        table->Cell(0, col).clear();
    docs.WorkTable = appendTable(docs.RichViewEdit2, std::move(table));
}

void bindCurrentPair()
{
    TDeckDocuments& docs = DeckDocuments();
    rvf::TRVTableItemInfo& work = *docs.WorkTable;
    TCurrentPair& pair = docs.CurrentPair;
    pair.TextCell = &work.Cell(0, 0);
    for (int k = 0; k < 3; ++k)
        pair.NoteCells[size_t(k)] = &work.Cell(0, 1 + k);
    for (int k = 0; k < 6; ++k)
        pair.OptionCells[size_t(k)] = &work.Cell(0, 4 + k);
    for (int k = 0; k < int(docs.WorkCells.size()); ++k)
        docs.WorkCells[size_t(k)] = &work.Cell(0, WorkCellsFirst + k);
}

// ---- Messages ----

QString pairNumber(int pairNo, int width)
{
    TOstring text(16);
    text.AppendInt(pairNo, width);
    return text.Text();
}

QString sideWord(bool question)
{
    return question ? QStringLiteral("Question ") : QStringLiteral("Answer ");
}

void reportParseError(const QString& caption, const QStringList& pieces)
{
    TOstring text(1000);
    for (const QString& piece : pieces)
        text.Append(piece);
    showError(caption, text.Text());
}

void reportTooManyNotes(bool question, int pairNo)
{
    reportParseError(QStringLiteral("Too Many Hints or Comments"),
        {QStringLiteral("Quorvane has found more than three "),
            question ? QStringLiteral("Hints in Question ") : QStringLiteral("Comments in Answer "), pairNumber(pairNo, 5),
            QStringLiteral(".  Please limit the Hints or Comments to three ")});
}

void reportTooManyOptions(bool question, int pairNo)
{
    reportParseError(QStringLiteral("Too Many Multiple Choice or Fill-In Answers"),
        {QStringLiteral("Quorvane has found more than six "),
            question ? QStringLiteral("Multiple Choice possibilities in Question ")
                     : QStringLiteral("Fill-In-The-Blank Answers in Answer "),
            pairNumber(pairNo, 5), QStringLiteral(".  Please limit the number of choices to six ")});
}

void reportInvalidAnswerNumber(int pairNo)
{
    reportParseError(QStringLiteral("Invalid Multiple Choice Answer Number"),
        {QStringLiteral("The indicated Multiple Choice Answer Number for Answer"), pairNumber(pairNo, 4),
            QStringLiteral(" did not have a corresponding choice in the Question section. ")});
}

void reportUnknownTag(bool question, int pairNo)
{
    const QString quote = QStringLiteral("\"");
    reportParseError(QStringLiteral("Unidentified Tag Encountered"),
        {QStringLiteral("Quorvane has found an unreadable Tag in "), sideWord(question), pairNumber(pairNo, 5),
            QStringLiteral(".  A Tag (used in old-style .qzs files) is any sequence of characters beginning with the character "),
            quote, QStringLiteral("<"), quote, QStringLiteral(". "),
            QStringLiteral("this character has special meaning in Quorvane.  Questions or Answers should "),
            QStringLiteral("not contain a _SINGLE_ instance of this character in the text portion of the Q or A.  "),
            QStringLiteral("The Quorvane Editor handles this automatically.  If, however, you make edits to the "),
            QStringLiteral(".QZS file with NotePad or other ANSII editor, you must use TWO <'s for each one you "),
            QStringLiteral("wish to appear in the text.  Single instances of < are used to indicate paths "),
            QStringLiteral("(<BMP>, <WAV>), "),
            QStringLiteral("to indicate Hints or Comments (<HI1>..<HI3>), to indicate Multiple Choice "),
            QStringLiteral("Questions or Fill-In-The-Blank Answers (<MC1>..<MC6>), to indicate Question "),
            QStringLiteral("Named Range (NAM), or to show a "),
            QStringLiteral("Fill-In-The-Blank Question or Multiple Choice Answer <FIB>. "),
            QStringLiteral("Please see the on-line Help under "), quote, QStringLiteral("Tags"), quote,
            QStringLiteral(" for an in-depth discussion of their use.")});
}

void reportPanelConflict(bool question, int pairNo)
{
    const QString quote = QStringLiteral("\"");
    reportParseError(QStringLiteral("Graphics Panel Conflict"),
        {QStringLiteral("Quorvane has found more than one file requiring the use of the right "),
            QStringLiteral("hand side graphics panel associated with "), sideWord(question), pairNumber(pairNo, 5),
            QStringLiteral(".  These cannot be displayed simultaneously since they use the same "), quote,
            QStringLiteral("screen"), quote, QStringLiteral(". "),
            QStringLiteral("Please modify the Question or Answer to contain only ONE Associated Graphic, Video or RTF File.")});
}

void warnOversize()
{
    TOstring text(500);
    text.Append(u"For performance considerations, Quorvane limits the file size ");
    text.Append(u"to 5000 Question/Answer Pairs.  This file exceeds that limit - only ");
    text.Append(u"the first 5000 pairs will be loaded.  DO NOT MAKE ANY EDITS TO THIS ");
    text.Append(u"FILE WHILE IT IS OPEN - IF YOU DO, THE FILE WILL BE TRUNCATED TO THE ");
    text.Append(u"FIRST 5000 PAIRS!!!!");
    platform::showMessage(
        QStringLiteral("Oversize Source File"), text.Text(), platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

void reportUnreadableSource(const QString& why)
{
    showError(QStringLiteral("Q&A File Format Error"), Deck().SourceFile + QStringLiteral(" cannot be opened: ") + why);
}

// A pair of a plain source over the character limit; after Yes the limit is
// raised in the deck's data file, from which the loader reads it.
void reportOversizePair(int pairNo, int twoKLimit, TDataFiles& files)
{
    const QString n = QString::number(pairNo);
    if (twoKLimit == 0) {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Cannot load this file. Q&&A Pair ") + n
                + QStringLiteral(" exceeds the maximum total character limit of 8200 characters.  This Pair was ")
                + QStringLiteral("probably constructed outside the Quorvane Editor.  It must be reduced below ")
                + QStringLiteral("the 8200 character limit before the file can be opened"),
            platform::MsgButtons::OK, platform::MsgIcon::None);
        return;
    }
    const platform::MsgAnswer answer = platform::showMessage(ApplicationTitle,
        QStringLiteral("Cannot load this file. Q&&A Pair ") + n
            + QStringLiteral(" exceeds the currently-set character limit of 2000 characters.  This Pair was ")
            + QStringLiteral("probably constructed outside the Quorvane Editor.  Would you like to increase the ")
            + QStringLiteral("size limit for this file to 4095 characters tor each Q AND A? IMPORTANT WARNING - FILES "
                             "CREATED OR EDITED USING ")
            + QStringLiteral("THE 4095 CHARACTER LIMIT CANNOT BE OPENED IN VERSIONS OF QUORVANE AND QUORVANE MARROWEL "
                             "OLDER THAN V6.0!!"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Question);
    if (answer == platform::MsgAnswer::Yes) {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("The Pair character limit has been increased to 4095 characters per Q AND/OR A.  You may now "
                           "reopen this file to see if it will fit within the new limits"),
            platform::MsgButtons::OK, platform::MsgIcon::None);
        const QString& file = Deck().DeckDataFile;
        platform::IniDocument* data = files.forUpdate(file);
        if (data)
            data->setValue(section(), u"TwoKLimit", u"0");
        if (data && files.save(file))
            Deck().PairLimitRaised = true;
        else
            ReportWriteFailure(QStringLiteral("The new limit"), file);
    } else {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("The Q&&A Pair ") + n + QStringLiteral(" exceeds the currently-set character ")
                + QStringLiteral("limit of 2000 characters.  It must be reduced below ")
                + QStringLiteral("the 2000 character limit before the file can be opened"),
            platform::MsgButtons::OK, platform::MsgIcon::None);
    }
}

// ---- Statistics records and the read-only copy ----

// Each pair's record, found by the pair number it carries, so that a missing,
// repeated or stray line cannot shift the records of the pairs after it. The
// first record of a pair wins.
void readStatLines(TDataFiles& files)
{
    TDeckSession& deck = Deck();
    const platform::IniDocument& stats = files.document(deck.StatsFile);
    for (qsizetype i = 0; i < stats.lineCount(); ++i) {
        const QByteArrayView line = stats.line(i);
        const std::optional<int> pairNo = PairStatLineNumber(line);
        if (pairNo && *pairNo >= 1 && *pairNo <= deck.PairCount && deck.StatLines[size_t(*pairNo - 1)] == "Z")
            deck.StatLines[size_t(*pairNo - 1)] = line.first(std::min(line.size(), StatLineLength)).toByteArray();
    }
}

// ---- Rich source ----

// A table of a source deck gains the identifier column; one that has it gets
// fresh identifiers in its empty identifier cells (a test's are left alone).
// The deck table also sets the flags that the statistics go by.
void prepareIdentifiers(rvf::TRVTableItemInfo& table, bool deckTable)
{
    TDeckSession& deck = Deck();
    if (table.ColCount() == OldTableColumns) {
        if (deck.CompiledKind == ckSource) {
            table.InsertCols(PairIDColumn, 1);
            deck.SourceChanged = true;
            if (deckTable)
                deck.PairIDColumnAdded = true;
        }
        return;
    }
    if (table.ColCount() != PairColumnCount || deck.CompiledKind == ckTest)
        return;
    if (deckTable)
        deck.PairIDColumnAdded = table.RowCount() == 0;
    for (int row = 0; row < table.RowCount(); ++row) {
        if (std::as_const(table).Cell(row, PairIDColumn).hasText())
            continue;
        table.setCellText(row, PairIDColumn, RandomString(8, 1), 0);
        deck.SourceChanged = true;
        if (deckTable)
            deck.PairIDsCreated = true;
    }
}

// Takes the first table of the document as the deck table and gives every
// table of a deck's width its identifiers, as the deck table's are saved
// with the document. False (after a message) for a deck table of any other
// width than 28 or 29 columns.
bool takeRichTable()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    rvf::TRVTableItemInfo* table = docs.RichViewEdit1.firstTable();
    docs.DeckTable = table;
    if (!table) {
        deck.PairCount = 0;
        return true;
    }
    if (table->ColCount() != OldTableColumns && table->ColCount() != PairColumnCount) {
        reportUnreadableSource(QStringLiteral("its table has ") + QString::number(table->ColCount())
            + QStringLiteral(" columns, but a deck table has 28 or 29 columns."));
        return false;
    }
    deck.PairCount = std::min(table->RowCount(), MaxPairCount);
    if (table->RowCount() > MaxPairCount)
        warnOversize();
    for (const rvf::TCustomRVItemInfo& item : std::as_const(docs.RichViewEdit1))
        if (item.StyleNo == rvf::rvsTable)
            prepareIdentifiers(*static_cast<rvf::TRVTableItemInfo*>(item.Data.get()), item.Data.get() == table);
    return true;
}

bool readRichSource(TDataFiles& files)
{
    std::optional<QByteArray> content = files.content(Deck().SourceFile);
    if (!content)
        return false;
    QBuffer stream(&*content);
    return stream.open(QIODevice::ReadOnly) && rvf::ReplaceWithRVFStream(DeckDocuments().RichViewEdit1, stream);
}

void readRichCategories()
{
    TDeckSession& deck = Deck();
    const rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable;
    for (int row = 0; table && row < deck.PairCount; ++row) {
        const rvf::TRVTableCellData& cell = table->Cell(row, pcQCategory);
        if (cell.hasText())
            deck.PairCategory[size_t(row + 1)] = cell.plainText().left(PlainNameLength);
    }
}

// ---- Plain source ----

struct SourceLine {
    TPlainLineKind kind;
    qsizetype start;
    qsizetype length;
};

// The question and answer lines of the source, each cut at 8400 characters.
std::vector<SourceLine> pairLines(const QByteArray& content)
{
    std::vector<SourceLine> lines;
    // Two lines per pair of a few hundred bytes each, as most decks have them.
    lines.reserve(size_t(content.size() / 128 + 16));
    platform::TextLines reader(content);
    for (platform::TextLine line; reader.next(line);) {
        const TPlainLineKind kind = PlainLineKind(line.text);
        if (kind != TPlainLineKind::Other)
            lines.push_back({kind, line.text.data() - content.data(), std::min<qsizetype>(line.text.size(), PlainLineLength)});
    }
    return lines;
}

struct PlainSource {
    QByteArray content;
    std::vector<SourceLine> lines;
    qsizetype questionLines = 0;
};

bool readPlainSource(PlainSource& source, TDataFiles& files)
{
    TDeckSession& deck = Deck();
    std::optional<QByteArray> content = files.content(deck.SourceFile);
    if (!content) {
        ShowCantReadFile(deck.SourceFile);
        return false;
    }
    source.content = std::move(*content);
    source.lines = pairLines(source.content);
    for (const SourceLine& line : source.lines) {
        if (line.kind == TPlainLineKind::Question && ++source.questionLines > MaxPairCount)
            break;
    }
    deck.PairCount = int(std::min<qsizetype>(source.questionLines, MaxPairCount));
    return true;
}

// Pairs each question line with the next answer line and puts both in the
// store. False (after the messages) when a pair reaches the character limit.
bool storePlainPairs(PlainSource& source, int twoKLimit, TDataFiles& files)
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    const qsizetype limit = twoKLimit == 1 ? 2100 : 8200;
    const QByteArrayView content(source.content);
    const auto view = [&](const SourceLine& line) { return content.sliced(line.start, line.length); };
    size_t next = 0;
    const auto seek = [&](TPlainLineKind kind) {
        while (next < source.lines.size() && source.lines[next].kind != kind)
            ++next;
        return next < source.lines.size();
    };
    std::vector<TPlainPairText> pairs;
    pairs.reserve(size_t(deck.PairCount));
    size_t lastQuestion = 0;
    bool answerFollowed = false; // the last pair's answer line came right after its question line
    for (int index = 0; index < deck.PairCount && seek(TPlainLineKind::Question); ++index) {
        lastQuestion = next;
        const QByteArrayView question = view(source.lines[next++]);
        const bool answered = seek(TPlainLineKind::Answer);
        answerFollowed = answered && next == lastQuestion + 1;
        const QByteArrayView answer = answered ? view(source.lines[next++]) : QByteArrayView();
        if (question.size() + 4 + answer.size() >= limit) {
            reportOversizePair(index + 1, twoKLimit, files);
            return false;
        }
        pairs.push_back({question, answer});
    }
    if (source.questionLines > MaxPairCount) {
        // The lines past pair 5000 are written back as they are. When that
        // pair took its answer from beyond a later question line, that line
        // is kept as well, for the question it belongs to.
        if (!answerFollowed)
            next = lastQuestion + 1;
        if (seek(TPlainLineKind::Question))
            docs.OversizeTail = source.content.sliced(source.lines[next].start);
    }
    if (twoKLimit == 1)
        docs.PlainStore = std::make_unique<TQZSDataObj>(deck.PairArraySize, source.content);
    else
        docs.PlainStore = std::make_unique<TLargeQZSDataObj>(deck.PairArraySize, source.content);
    for (size_t index = 0; index < pairs.size(); ++index)
        docs.PlainStore->Put(int(index), pairs[index].Question, pairs[index].Answer);
    return true;
}

// The number in decimal digits, written into the buffer (no text made for it).
QStringView decimal(int number, char16_t (&buffer)[12])
{
    qsizetype start = std::size(buffer);
    unsigned rest = number < 0 ? 0u - unsigned(number) : unsigned(number);
    do {
        buffer[--start] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (number < 0)
        buffer[--start] = u'-';
    return QStringView(buffer + start, std::size(buffer) - start);
}

int companionKey(bool question, int pairNo)
{
    return pairNo * 2 + (question ? 0 : 1);
}

// The pair a file name (in upper case) names as an RTF companion: the stem,
// the side letter, the pair number as a number is written, ".RTF".
std::optional<int> rtfCompanionKey(QStringView upperName, QStringView stem)
{
    const QStringView extension = u".RTF";
    if (upperName.size() < stem.size() + 2 + extension.size() || !upperName.startsWith(stem) || !upperName.endsWith(extension))
        return std::nullopt;
    const QChar side = upperName[stem.size()];
    const QStringView digits = upperName.sliced(stem.size() + 1, upperName.size() - stem.size() - 1 - extension.size());
    if ((side != u'Q' && side != u'A') || digits.front() == u'0' || digits.size() > 4
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return companionKey(side == u'Q', digits.toInt());
}

void indexDeckFolder()
{
    TDeckDocuments& docs = DeckDocuments();
    docs.RTFCompanions.clear();
    const QString deckFolder = winpath::folderOf(Deck().SourceFile);
    const QString stem = CompanionStem(Deck().SourceFile);
    docs.CompanionPrefix = winpath::join(deckFolder, stem);
    const QString folder = winpath::resolveExisting(deckFolder);
    if (folder.isEmpty())
        return;
    // Of names that differ only in case, the one listed last wins.
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (const std::optional<int> key = rtfCompanionKey(name.toUpper(), stem))
            docs.RTFCompanions.insert(*key, dir.filePath(name));
}

// A field as one paragraph of its column's style; an empty field leaves the
// new cell's empty paragraph, which costs the table nothing.
void putField(rvf::TRVTableItemInfo& table, int row, int col, const QString& text, int styleNo)
{
    if (text.isEmpty())
        return;
    // One comparison for nearly every character: line breaks are below any letter.
    const auto lineBreak = [](QChar c) { return c.unicode() <= u'\r' && (c == u'\r' || c == u'\n'); };
    if (std::any_of(text.begin(), text.end(), lineBreak)) {
        table.emptiedCell(row, col).addParagraph(text, styleNo);
        return;
    }
    table.setCellTextItem(row, col, text, styleNo, true);
}

void putSide(rvf::TRVTableItemInfo& table, int row, int base, const TPlainPairFields& fields, int textStyle)
{
    putField(table, row, base, fields.Name, 0);
    putField(table, row, base + TextOffset, fields.Text, textStyle);
    putField(table, row, base + GraphicOffset, fields.GraphicFile, 0);
    putField(table, row, base + MediaOffset, fields.MediaFile, 0);
    for (int k = 0; k < 3; ++k)
        putField(table, row, base + NotesOffset + k, fields.Notes[size_t(k)], textStyle);
    // Choices are answer-side text even on the question side.
    for (int k = 0; k < 6; ++k)
        putField(table, row, base + OptionsOffset + k, fields.Options[size_t(k)], 2);
}

// The deck table built row by row from the parsed pairs.
void buildPlainTable()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    const TDeckSetUp& s = SetUp();
    SetDeckTextStyles(*docs.RVStyleQ, MainWindowFont(),
        ParseFontSetting(s.QFontName, s.QFontSize, s.QFontStyle, s.QFontColor, QStringLiteral("Arial")),
        ParseFontSetting(s.AFontName, s.AFontSize, s.AFontStyle, s.AFontColor, QStringLiteral("Tahoma")));
    // Placed before it is filled: placing a table ties each of its cells to
    // the document, a walk that finds no cell while the table is empty.
    rvf::TRVTableItemInfo* table
        = appendTable(docs.RichViewEdit1, newTable(deck.PairCount, PairColumnCount, docs.RichViewEdit1, 1000));
    const TPlainPairFields& fields = docs.PlainPairFields;
    docs.SourceCodePage = platform::systemCodePage();
    for (int row = 0; row < deck.PairCount; ++row) {
        LoadPairSide(u'Q', row + 1);
        putSide(*table, row, QuestionBase, fields, 1);
        putField(*table, row, pcQType,
            deck.IsFillIn ? (deck.IsConjugate ? QStringLiteral("FCO") : QStringLiteral("FIB")) : QString(), 0);
        if (!fields.Name.isEmpty())
            deck.PairCategory[size_t(row + 1)] = fields.Name;
        LoadPairSide(u'A', row + 1);
        putSide(*table, row, AnswerBase, fields, 2);
        putField(*table, row, pcAnswerCode, fields.Code, 0);
    }
    docs.DeckTable = table;
    docs.RTFCompanions.clear();
    docs.SourceCodePage = 0;
}

// ---- Parsing one side of a plain pair ----

class PlainSideParser {
public:
    PlainSideParser(bool question, int pairNo)
        : m_question(question)
        , m_pairNo(pairNo)
    {
    }

    // Reads every tag, reports the first fault of the side and keeps going, so
    // that the rest of the pair (its text above all) is kept.
    bool parse(QByteArrayView line)
    {
        const qsizetype equals = line.indexOf('=');
        const int codePage = DeckDocuments().SourceCodePage;
        const QByteArrayView bytes = equals < 0 ? line : line.sliced(equals + 1);
        const QString body = codePage > 0 ? platform::decode(bytes, codePage) : platform::decode(bytes);
        // The tag list's room goes from side to side (a load parses ten
        // thousand of them); taken out while in use, as a message shown for a
        // fault may let another side be parsed meanwhile.
        static TPlainBody spare;
        TPlainBody split = std::exchange(spare, {});
        const qsizetype textStart = SplitPlainTags(body, split);
        for (const TPlainTag& tag : split.Tags)
            apply(tag);
        TDeckSession& deck = Deck();
        TPlainPairFields& fields = DeckDocuments().PlainPairFields;
        fields.Text = UnescapeTextPart(QStringView(body).sliced(textStart));
        if (split.ValueRanToEnd && split.Tags.back().Letter != u'F' && fields.Code.isEmpty()
            && (m_question ? fields.Options[0].isEmpty() : !deck.IsFillIn))
            deck.SideTextEmpty = true;
        checkRTFCompanion();
        if (int(m_picture) + int(m_video) + int(m_rtf) > 1)
            fail(&reportPanelConflict);
        spare = std::move(split);
        return !m_failed;
    }

private:
    void fail(void (*report)(bool, int))
    {
        if (!m_failed)
            report(m_question, m_pairNo);
        m_failed = true;
    }

    void apply(const TPlainTag& tag)
    {
        TDeckSession& deck = Deck();
        const TDeckSetUp& s = SetUp();
        TDeckDocuments& docs = DeckDocuments();
        TPlainPairFields& fields = docs.PlainPairFields;
        switch (tag.Letter.unicode()) {
        case u'B':
            fields.GraphicFile = tag.Value.left(PlainFileNameLength);
            if (s.EnableGraphics == 1) {
                deck.SideHasNoPicture = false;
                m_picture = true;
                docs.CurrentPair.GraphicFile = pairFileName(fields.GraphicFile);
            }
            break;
        case u'W':
            fields.MediaFile = tag.Value.left(PlainFileNameLength);
            if (s.EnableAudioVideo == 1) {
                m_video = isVideo(fields.MediaFile);
                if (m_video)
                    deck.SideHasNoPicture = false;
                docs.CurrentPair.MediaFile = pairFileName(fields.MediaFile);
            }
            break;
        case u'N': fields.Name = tag.Value.left(PlainNameLength); break;
        case u'H':
            if (m_notes < int(fields.Notes.size()))
                fields.Notes[size_t(m_notes++)] = tag.Value;
            else
                fail(&reportTooManyNotes);
            break;
        case u'M':
            if (m_options < int(fields.Options.size())) {
                fields.Options[size_t(m_options++)] = tag.Value;
                // Up to the last one with text, as the table counts them: an
                // empty one at the end is not written back.
                if (!tag.Value.isEmpty())
                    (m_question ? deck.ChoiceCount : deck.BlankCount) = m_options;
            } else {
                fail(&reportTooManyOptions);
            }
            break;
        case u'F':
            if (m_question) {
                deck.IsFillIn = true;
                deck.IsConjugate = tag.Second.toUpper() == u'C';
            } else {
                applyAnswerCode(tag.Value);
            }
            break;
        default: fail(&reportUnknownTag); break;
        }
    }

    // The deck keeps a code as it is stored, so that a save writes back what
    // it read; the pair is judged by the decoded code. A code naming a choice
    // the question lacks could never be answered right: the pair keeps no
    // code and is a standard pair.
    void applyAnswerCode(const QString& value)
    {
        TDeckSession& deck = Deck();
        bool invalidNumber = false;
        const QString code = DecodeAnswerCode(value, deck.ChoiceCount, invalidNumber);
        if (invalidNumber && !deck.Redisplaying && deck.AutoMCActive == 0)
            fail([](bool, int pairNo) { reportInvalidAnswerNumber(pairNo); });
        DeckDocuments().PlainPairFields.Code = invalidNumber ? QString() : value;
        DeckDocuments().CurrentPair.AnswerCode = invalidNumber ? QString() : code;
    }

    void checkRTFCompanion()
    {
        TDeckSession& deck = Deck();
        TDeckDocuments& docs = DeckDocuments();
        const auto found = docs.RTFCompanions.constFind(companionKey(m_question, m_pairNo));
        m_rtf = found != docs.RTFCompanions.constEnd();
        QString& name = m_question ? deck.QuestionRTFFile : deck.AnswerRTFFile;
        if (m_rtf) {
            name = *found;
        } else {
            // Written over the last side's name, in its room: one name per side
            // of every pair while a deck loads.
            char16_t digits[12];
            name.resize(0);
            name.append(docs.CompanionPrefix).append(m_question ? u'Q' : u'A').append(decimal(m_pairNo, digits)).append(u".RTF");
        }
        const TPlainPairFields& fields = docs.PlainPairFields;
        if (m_rtf && m_options == 0 && fields.Text.isEmpty() && (m_question || fields.Code.isEmpty()))
            deck.SideTextEmpty = true;
    }

    bool m_question;
    int m_pairNo;
    int m_notes = 0;
    int m_options = 0;
    bool m_picture = false;
    bool m_video = false;
    bool m_rtf = false;
    bool m_failed = false;
};

// ---- Reading a side from the deck table ----

bool loadTableSide(bool question, int pairNo)
{
    TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    TDeckDocuments& docs = DeckDocuments();
    if (!docs.DeckTable || pairNo > docs.DeckTable->RowCount() || docs.DeckTable->ColCount() < OldTableColumns)
        return false;
    const rvf::TRVTableItemInfo& table = *docs.DeckTable;
    TCurrentPair& pair = docs.CurrentPair;
    const int row = pairNo - 1;
    const int base = question ? QuestionBase : AnswerBase;
    pair.Category = table.cellText(row, base);
    copyCell(table.Cell(row, base + TextOffset), *pair.TextCell);
    deck.SideTextEmpty = pair.TextCell->isEmptyOrOneEmptyText() && (!question || !table.Cell(row, pcMC1).hasText());
    if (s.EnableGraphics == 1 && table.Cell(row, base + GraphicOffset).hasText()) {
        deck.SideHasNoPicture = false;
        pair.GraphicFile = pairFileName(table.cellText(row, base + GraphicOffset));
    }
    if (s.EnableAudioVideo == 1 && table.Cell(row, base + MediaOffset).hasText()) {
        pair.MediaFile = pairFileName(table.cellText(row, base + MediaOffset));
        if (isVideo(pair.MediaFile))
            deck.SideHasNoPicture = false;
    }
    for (int k = 0; k < 3; ++k)
        copyCell(table.Cell(row, base + NotesOffset + k), *pair.NoteCells[size_t(k)]);
    int count = 0;
    for (int k = 0; k < 6; ++k) {
        const rvf::TRVTableCellData& option = table.Cell(row, base + OptionsOffset + k);
        copyCell(option, *pair.OptionCells[size_t(k)]);
        if (option.hasText())
            count = k + 1;
    }
    if (question) {
        deck.ChoiceCount = count;
        const QString type = table.cellText(row, pcQType);
        if (!type.isEmpty()) {
            deck.IsFillIn = type.startsWith(u'F');
            deck.IsConjugate = deck.IsFillIn && type.size() > 1 && type[1] == u'C';
        }
    } else {
        deck.BlankCount = count;
        bool invalidNumber = false;
        pair.AnswerCode = DecodeAnswerCode(table.cellText(row, pcAnswerCode), deck.ChoiceCount, invalidNumber);
    }
    return true;
}

// ---- The steps of a load ----

void buildTestTable()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    auto table = newTable(deck.PairCount + 1, TestTableColCount, docs.RichViewEdit2, 500);
    for (int row = 1; row <= deck.PairCount; ++row)
        for (int col = 0; col < TestTableColCount; ++col)
            table->clearCell(row, col);
    docs.TestTable = appendTable(docs.RichViewEdit2, std::move(table));
    docs.TestResults.assign(size_t(deck.PairCount + 1), TTestResultRec{});
    for (int row = 0; row <= deck.PairCount; ++row)
        docs.TestResults[size_t(row)] = {docs.TestTable, row, trNotAnswered};
}

// Undoes a load that cannot go on: nothing of it stays in memory.
bool abandonLoad()
{
    FreeQZSFile();
    Deck().PairCount = 0;
    ClearDeckDocuments();
    return false;
}

// "LastDayUsed" and "UseBin0"; the same data files give "TwoKLimit" and a
// rich source's "IntroAudio".
void readLoadKeys(TDataFiles& files)
{
    TDeckSession& deck = Deck();
    const QString& lastDayFile = ProgramSettings().MultiUser == 1 ? deck.StatsFile : deck.DataFile;
    const int lastDay = files.intValue(lastDayFile, u"LastDayUsed", 1);
    deck.LastDayUsedDate = lastDay < FirstUsedDate || lastDay > Globals().Today ? FirstUsedDate : lastDay;
    deck.UseBin0 = files.intValue(deck.DataFile, u"UseBin0", 0);
}

// "IntroAudio" of the data file for a rich source, of the source itself for
// a plain one, where it stands before the pairs.
void readIntroAudio(TDataFiles& files, const PlainSource& plain)
{
    TDeckSession& deck = Deck();
    const QString key = QStringLiteral("IntroAudio");
    std::optional<QString> value;
    if (deck.IsRichSource) {
        value = files.value(deck.DataFile, key);
    } else {
        const qsizetype head = plain.lines.empty() ? plain.content.size() : plain.lines.front().start;
        value = platform::IniDocument(plain.content.first(head)).value(section(), key);
        if (!value)
            value = platform::IniDocument(plain.content).value(section(), key);
    }
    // A file name: blanks at its ends would not come back from a save.
    deck.IntroAudio = value.value_or(QString()).left(PlainFileNameLength).trimmed();
}

// A study file whose archive brought no settings, and that has none of its own
// yet, starts as a new source deck does: on fresh settings, which study the
// entire file, never on a range the learner did not choose.
void settleStudyFileSettings(TDataFiles& files)
{
    TDeckSession& deck = Deck();
    if (DataFileHoldsSettings(files, deck.DataFile) || DataFileHoldsSettings(files, deck.DeckDataFile))
        return;
    WriteSetUp(true, false, files);
    deck.NewDataFile = true;
}

} // namespace

// A read-only deck keeps its statistics in the shared "QVStats" folder,
// starting from a copy of its own data file.
void RedirectReadOnlyStats()
{
    TDeckSession& deck = Deck();
    const bool statsExisted = QFileInfo::exists(deck.StatsFile);
    const QString folder = winpath::join(Globals().SharedFolder, u"QVStats");
    ForceDirs(folder);
    deck.StatsFile = winpath::join(folder, winpath::fileName(deck.StatsFile));
    if (statsExisted && !QFileInfo::exists(deck.StatsFile)) {
        if (QFile::copy(deck.DataFile, deck.StatsFile))
            QFile::setPermissions(deck.StatsFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    deck.DataFile = deck.StatsFile;
}

bool LoadQZSFile()
{
    TDataFiles files;
    return LoadQZSFile(files);
}

bool LoadQZSFile(TDataFiles& files)
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    const LoadingScope loading;
    deck.LoadResult = lrLoaded;
    deck.PairLimitRaised = false;
    if (deck.CompiledKind == ckSource) {
        // A save stopped half way left files whose records may belong to other pairs.
        const TInterruptedSave interrupted = UndoInterruptedSave(deck.SourceFile);
        if (interrupted == TInterruptedSave::NotPutBack)
            return false;
        if (interrupted == TInterruptedSave::PutBack)
            files.forgetAll();
    } else {
        if (!UnpackCompiledFile()) {
            deck.CompiledKind = ckSource;
            return false;
        }
        // A study file may have brought the deck's statistics file along.
        files.forgetAll();
    }
    deck.IsRichSource = winpath::sameName(winpath::extension(deck.SourceFile), u".QZU");
    deck.EditorCategoriesStale = true;
    // Flags of an earlier deck must not reach this one's statistics.
    deck.PairIDColumnAdded = false;
    deck.PairIDsCreated = false;
    buildWorkTable();
    if (deck.ReadOnlyDeck)
        RedirectReadOnlyStats();
    if (deck.CompiledKind == ckStudy)
        settleStudyFileSettings(files);
    docs.RichViewEdit1.clear();
    docs.DeckTable = nullptr;
    docs.OversizeTail.clear();
    deck.DeckChanged = false;
    deck.SourceChanged = false;

    PlainSource plain;
    if (deck.IsRichSource) {
        // A read that fails part way must not leave its styles behind.
        const rvf::StyleSheet styles = *docs.RVStyleQ;
        if (!readRichSource(files)) {
            *docs.RVStyleQ = styles;
            reportUnreadableSource(QStringLiteral("it is not a readable rich-text deck, or it is damaged."));
            return abandonLoad();
        }
        if (!takeRichTable())
            return abandonLoad();
    } else {
        if (!readPlainSource(plain, files))
            return abandonLoad();
        if (plain.questionLines > MaxPairCount)
            warnOversize();
    }
    deck.PairArraySize = deck.PairCount + PairArrayReserve;
    AllocatePairArrays(deck);
    readStatLines(files);
    if (deck.IsRichSource) {
        readRichCategories();
    } else {
        const int twoKLimit = deck.ReadOnlyDeck ? 0 : files.intValue(deck.DeckDataFile, u"TwoKLimit", 0);
        if (!storePlainPairs(plain, twoKLimit, files)) {
            deck.LoadResult = lrInvalidEntries;
            return abandonLoad();
        }
    }
    docs.PlainPairFields = {};
    bindCurrentPair();
    deck.SelectedCategories.clear();
    if (!deck.IsRichSource) {
        // A compiled deck's companions come out of its archive while the
        // source is read; plain pairs look for theirs from here on.
        if (!FinishUnpacking())
            return abandonLoad();
        indexDeckFolder();
        buildPlainTable();
    }

    readLoadKeys(files);
    ReadPairHistory(files);
    if (deck.CompiledKind != ckTest) {
        ReadSetUp(files);
        if (deck.LoadResult != lrLoaded)
            return true;
        ApplySettingsTextStyles();
    } else if (deck.PairCount == 0) {
        deck.LoadResult = lrNoPairs;
        return true;
    }
    readIntroAudio(files, plain);
    if (!FinishUnpacking())
        return abandonLoad();

    if (deck.CompiledKind != ckSource)
        QFile::remove(deck.SourceFile);
    if (deck.CompiledKind == ckTest && deck.TestDataMissing)
        QFile::remove(deck.DataFile);
    const QDateTime now = platform::clock().now();
    if (deck.CompiledKind == ckTest) {
        SetUp().QOnly = 1;
        deck.TestStartTime = now;
        deck.TestStartMs = platform::clock().monotonicMs();
        deck.TwoMinuteWarningDue = true;
        buildTestTable();
    }
    deck.OpenTime = now;
    deck.MidnightsPassed = 0;
    deck.IdleSeconds = 0;
    deck.IdleSecondsToday = 0;
    deck.SecondsSincePair = 0;
    return true;
}

bool LoadPairSide(QChar side, int pairNo)
{
    TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    TDeckDocuments& docs = DeckDocuments();
    const bool question = side == u'Q';
    pairNo = std::max(pairNo, 1);
    if (!docs.WorkTable)
        return false;

    if (question)
        docs.PlainPairFields.Name.clear();
    docs.PlainPairFields.clearSide();
    deck.SideTextEmpty = false;
    deck.SideHasNoPicture = true;
    if (question) {
        deck.ChoiceCount = 0;
        deck.IsFillIn = false;
        deck.IsConjugate = false;
    }
    // While a plain source loads the pair goes to PlainPairFields, and the
    // cells stay bound as the load bound them.
    const bool parsingPlainSource = deck.LoadingDeck && !deck.IsRichSource;
    if (!parsingPlainSource)
        bindCurrentPair();
    TCurrentPair& pair = docs.CurrentPair;
    pair.AnswerCode.clear();
    pair.GraphicFile.clear();
    pair.MediaFile.clear();
    if (question)
        pair.Category.clear();

    if ((question && s.ShowForAllQ == 1 && !s.AllQGraphic.isEmpty())
        || (!question && s.ShowForAllA == 1 && !s.AllAGraphic.isEmpty()))
        deck.SideHasNoPicture = false;

    if (!deck.LoadingDeck) {
        deck.QuestionJPGFile = PairCompanionFile(deck.SourceFile, u'Q', pairNo, QStringLiteral(".JPG"));
        deck.AnswerJPGFile = PairCompanionFile(deck.SourceFile, u'A', pairNo, QStringLiteral(".JPG"));
        const QString& jpg = question ? deck.QuestionJPGFile : deck.AnswerJPGFile;
        if (QFileInfo::exists(jpg)) {
            deck.SideHasNoPicture = false;
            docs.PlainPairFields.GraphicFile = pairFileName(jpg);
            pair.GraphicFile = docs.PlainPairFields.GraphicFile;
        }
    }

    if (parsingPlainSource) {
        const TPlainPairText raw = docs.PlainStore ? docs.PlainStore->Get(pairNo - 1) : TPlainPairText{};
        return PlainSideParser(question, pairNo).parse(question ? raw.Question : raw.Answer);
    }
    return loadTableSide(question, pairNo);
}

void FreeQZSFile()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    // No pair of the deck let go is current in the next one.
    deck.CurrentPairNo = 0;
    deck.PairArraySize = 0;
    AllocatePairArrays(deck);
    // Row changes never written stay off the disk, where the files still
    // match the source as it was last saved.
    deck.PendingPairEdits.clear();
    deck.SelectedCategories.clear();
    docs.PlainStore.reset();
    docs.PlainPairFields = {};
    docs.CurrentPair = {};
    docs.WorkCells = {};
    docs.TestResults.clear();
    docs.OversizeTail.clear();
    docs.RTFCompanions.clear();
    deck.DeckChanged = false;
    deck.SourceChanged = false;
}

TPairKind PairKindOf(int pairNo)
{
    const rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable;
    if (!table || pairNo < 1 || pairNo > table->RowCount() || table->ColCount() < OldTableColumns)
        return pkStandard;
    const int row = pairNo - 1;
    const QString type = table->cellText(row, pcQType);
    if (type.startsWith(u'F') && !(type.size() > 1 && type[1] == u'C'))
        return pkFillIn;
    if (type == u"FCO")
        return pkConjugate;
    const QString first = table->cellText(row, pcMC1);
    if (first == u"TrueFalse Pair")
        return pkTrueFalse;
    if (first == u"YesNo Pair")
        return pkYesNo;
    bool hasChoices = false;
    for (int col = pcMC1; col <= pcMC6; ++col)
        hasChoices = hasChoices || table->Cell(row, col).hasText();
    // The column keeps the code as stored; a form that decodes to nothing is no code.
    bool invalidNumber = false;
    const bool hasCode = !DecodeAnswerCode(table->cellText(row, pcAnswerCode), 6, invalidNumber).isEmpty();
    return hasChoices && hasCode ? pkMultipleChoice : pkStandard;
}

namespace {

// The highest choice a code of several right choices names (ten times the sum
// of 2 to the power choice - 1), or nothing for a code of another form.
std::optional<int> highestChoiceOfSum(QStringView stored)
{
    constexpr qsizetype MaxDigits = 9;
    if (stored.size() < 2 || stored.size() > MaxDigits
        || !std::all_of(stored.begin(), stored.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int value = stored.toInt();
    if (value % 10 != 0)
        return std::nullopt;
    return int(std::bit_width(unsigned(value / 10)));
}

} // namespace

// Codes this program writes ("A", "N", a choice number, a sum code of two or
// more digits) are taken as they stand; only forms that start with none of
// those give the code from their third character on (so a sum code such as
// "100" keeps its digits). A sum code is checked by the highest choice it
// names, any other form that starts with a digit by that digit.
QString DecodeAnswerCode(const QString& stored, int choiceCount, bool& invalidNumber)
{
    invalidNumber = false;
    if (stored.isEmpty())
        return {};
    const QChar first = stored[0];
    if (first >= u'1' && first <= u'9') {
        const int number = first.digitValue();
        const int highest = highestChoiceOfSum(stored).value_or(number <= 6 ? number : 0);
        invalidNumber = highest > choiceCount;
        return stored;
    }
    if (first == u'A' || first == u'a')
        return QStringLiteral("A");
    if (first == u'N' || first == u'n')
        return QStringLiteral("N");
    return stored.size() >= 3 ? stored.mid(2) : QString();
}
