/*
 * Builds the editor's table view from the deck session. BuildTableViewCopy reads the deck, its
 * set-up and its documents, copies the deck's style sheet, and fills a new table with a header row
 * and one row per pair. Each row gets coloured marks for type, files and notes, plus copies of the
 * category, question and answer content. The helpers in the anonymous namespace read deck cells by
 * pair row and treat a column an older table lacks as empty. The remaining functions give the grid
 * its column widths and row heights, and check a typed Leitner box against bounds taken from the
 * session and the set-up.
 */
#include "editor/TableViewCopy.h"

#include "deck/CompanionFiles.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/ParaBiDiMode.h"
#include "platform/WinPath.h"
#include "settings/TableSort.h"
#include "study/StudyColours.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr rvf::TColor Silver = 0xC0C0C0;

// A cell of the deck table, or an empty one where an old table has no column.
const rvf::TRVTableCellData* DeckCell(const rvf::TRVTableItemInfo& deckTable, int row, int col)
{
    // Only the column is checked against the table; a column past ColCount yields nullptr, which
    // every caller tests before use.
    return col < deckTable.ColCount() ? &deckTable.Cell(row, col) : nullptr;
}

bool Holds(const rvf::TRVTableItemInfo& deckTable, int row, int col)
{
    const rvf::TRVTableCellData* cell = DeckCell(deckTable, row, col);
    // A missing column counts as holding nothing, the same as an empty cell.
    return cell && !cell->isEmptyOrOneEmptyText();
}

bool NamesFiles(const rvf::TRVTableItemInfo& deckTable, int row)
{
    // Text in any one of these four cells counts as the pair naming a file.
    static constexpr int FileColumns[] = {pcQGraphic, pcQMedia, pcAGraphic, pcAMedia};
    return std::any_of(std::begin(FileColumns), std::end(FileColumns), [&](int col) {
        const rvf::TRVTableCellData* cell = DeckCell(deckTable, row, col);
        return cell && cell->hasText();
    });
}

// Which pairs have a picture, sound or RTF companion beside the deck, from
// one listing of the deck's folder.
std::vector<bool> PairsWithCompanions(const QString& sourceFile, int pairCount)
{
    // Indexed by pair number, so slot 0 stays unused: a pairCount of 3 gives four slots, and pairs
    // 1 to 3 use slots 1 to 3.
    std::vector<bool> found(size_t(pairCount) + 1, false);
    const TFolderFiles folder(platform::winpath::folderOf(sourceFile));
    // Companions numbered above pairCount are dropped so the index stays inside the vector.
    for (const TPairCompanion& companion : FindPairCompanions(sourceFile, folder)) {
        if (companion.PairNo <= pairCount)
            found[size_t(companion.PairNo)] = true;
    }
    return found;
}

void SetCell(rvf::TRVTableItemInfo& table, int row, int col, const QString& text, rvf::TColor color = rvf::clNone)
{
    rvf::TRVTableCellData& cell = table.Cell(row, col);
    cell.setParagraph(text, 0);
    // With the default clNone the cell has no colour of its own, and the model then gives it no
    // background.
    cell.Color = color;
}

// Content only: the view's cells keep their own properties.
void CopyContent(const rvf::TRVTableCellData* from, rvf::TRVTableCellData& to)
{
    if (from)
        static_cast<rvf::Document&>(to) = *from;
}

rvf::TColor PairColor(int pairStatus)
{
    // Any status from psDisabled up is light red and takes precedence; priority is green; every
    // other status, 0 included, gets the button face.
    if (pairStatus >= psDisabled)
        return LightRed;
    return pairStatus == psPriority ? MoneyGreen : clBtnFace;
}

void WriteHeader(rvf::TRVTableItemInfo& table)
{
    static const QString Headers[]
        = {QStringLiteral("Pair"), QStringLiteral("Type"), QStringLiteral("A/F"), QStringLiteral("H/C"),
            QStringLiteral("Category"), QStringLiteral("Question"), QStringLiteral("Answer"), QStringLiteral("LBox #")};
    // Headings are written only up to the table's column count, so "LBox #" appears only in the
    // eight-column Leitner table.
    for (int col = 0; col < table.ColCount(); ++col)
        SetCell(table, 0, col, Headers[col], clBtnFace);
}

} // namespace

TPairTypeMark PairTypeMark(const rvf::TRVTableItemInfo& deckTable, int row)
{
    const rvf::TRVTableCellData* choice = DeckCell(deckTable, row, pcMC1);
    const QString first = choice ? choice->plainText() : QString();
    // The exact yes/no and true/false texts are tested before the general non-empty test below, so
    // those pairs are not marked MC.
    if (first == u"YesNo Pair")
        return {QStringLiteral("Y/N"), SkyBlue};
    if (first == u"TrueFalse Pair")
        return {QStringLiteral("T/F"), SkyBlue};
    if (Holds(deckTable, row, pcMC1))
        return {QStringLiteral("MC"), SkyBlue};
    const rvf::TRVTableCellData* typeCell = DeckCell(deckTable, row, pcQType);
    const QString type = typeCell ? typeCell->plainText() : QString();
    // A type starting with F is fill-in, with a second letter C giving MFIB: "F" gives FIB, "FC"
    // gives MFIB, and an empty or other type falls through to STD.
    if (type.startsWith(u'F'))
        return type.size() > 1 && type[1] == u'C' ? TPairTypeMark{QStringLiteral("MFIB"), MoneyGreen}
                                                  : TPairTypeMark{QStringLiteral("FIB"), MoneyGreen};
    return {QStringLiteral("STD"), Silver};
}

void SetTableViewFontSize(rvf::StyleSheet& sheet, int size)
{
    for (rvf::TFontInfo& style : sheet.TextStyles)
        style.Size = size;
}

void BuildTableViewCopy(TTableDocument& view, int fontSize)
{
    const TDeckSession& deck = Deck();
    const TDeckSetUp& setUp = SetUp();
    const TDeckDocuments& docs = DeckDocuments();
    view.Clear();
    // The view gets its own copy of the deck's sheet, so the font sizes set below and later leave
    // the deck's styles unchanged.
    view.Document().context().Sheet = std::make_shared<rvf::StyleSheet>(*docs.RVStyleQ);
    SetTableViewFontSize(view.Document().styleSheet(), fontSize);

    const bool leitner = setUp.QAMode == qmLeitner;
    // Bounded by both the pair count and the deck table's rows: PairCount 10 with 8 rows gives 8
    // pairs, and no deck table gives only the header row.
    const int pairs = docs.DeckTable ? std::min(deck.PairCount, docs.DeckTable->RowCount()) : 0;
    auto table = std::make_unique<rvf::TRVTableItemInfo>(
        pairs + 1, leitner ? LeitnerTableViewColumnCount : TableViewColumnCount, view.Document());
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    table->CellHSpacing = table->CellVSpacing = 0;
    table->BorderHSpacing = table->BorderVSpacing = 0;
    table->Options = {rvf::rvtoRowSelect, rvf::rvtoIgnoreContentHeight};
    WriteHeader(*table);

    // One folder listing serves every pair, rather than one listing per pair.
    const std::vector<bool> companions = PairsWithCompanions(deck.SourceFile, pairs);
    const QString yes = QStringLiteral("Y");
    for (int pairNo = 1; pairNo <= pairs; ++pairNo) {
        const rvf::TRVTableItemInfo& from = *docs.DeckTable;
        // The deck table has no header row, so pair n sits in deck row n-1 but in view row n,
        // below the view's header.
        const int row = pairNo - 1;
        // PairStatus is indexed by pair number; a pair beyond its end is taken as status 0.
        const int status = size_t(pairNo) < deck.PairStatus.size() ? deck.PairStatus[size_t(pairNo)] : 0;
        SetCell(*table, pairNo, tvcPair, QString::number(pairNo), PairColor(status));
        const TPairTypeMark type = PairTypeMark(from, row);
        SetCell(*table, pairNo, tvcType, type.Text, type.Color);
        // When neither test holds, the cell stays empty.
        if (NamesFiles(from, row) || companions[size_t(pairNo)])
            SetCell(*table, pairNo, tvcFiles, yes, SkyBlue);
        if (Holds(from, row, pcHint1) || Holds(from, row, pcComment1))
            SetCell(*table, pairNo, tvcNotes, yes, SkyBlue);
        CopyContent(DeckCell(from, row, pcQCategory), table->Cell(pairNo, tvcCategory));
        CopyContent(DeckCell(from, row, pcQText), table->Cell(pairNo, tvcQuestion));
        CopyContent(DeckCell(from, row, pcAText), table->Cell(pairNo, tvcAnswer));
        // Only a set-up value of 1 makes the cells right-to-left; any other value leaves the
        // copied direction.
        if (setUp.DefaultBiDirQ == 1)
            SetRichDataBiDiMode(table->Cell(pairNo, tvcQuestion), rvf::rvbdRightToLeft);
        if (setUp.DefaultBiDirA == 1)
            SetRichDataBiDiMode(table->Cell(pairNo, tvcAnswer), rvf::rvbdRightToLeft);
        // A pair beyond the end of LeitnerBox leaves its box cell empty.
        if (leitner && size_t(pairNo) < deck.LeitnerBox.size())
            SetCell(*table, pairNo, tvcLeitnerBox, QString::number(deck.LeitnerBox[size_t(pairNo)]));
    }
    // The document takes ownership of the finished table.
    view.AppendTable(std::move(table));
}

std::vector<int> TableViewColumnWidths(int viewWidth, bool leitner, const QFontMetrics& font)
{
    // The widest text each narrow column may hold, so that a large font keeps it readable.
    static const QString Widest[] = {QStringLiteral("5000"), QStringLiteral("MFIB"), QStringLiteral("A/F"), QStringLiteral("H/C"),
        QStringLiteral("Category"), QString(), QString(), QStringLiteral("LBox #")};
    std::vector<int> widths{40, 40, 30, 30, 70};
    if (leitner)
        widths.push_back(50);
    for (size_t column = 0; column < widths.size(); ++column) {
        // Narrow columns 0 to 4 use Widest[0] to Widest[4]; a sixth narrow column exists only in
        // Leitner mode and uses "LBox #", because question and answer are inserted ahead of it
        // later.
        const QString& text = Widest[column < size_t(tvcQuestion) ? column : size_t(tvcLeitnerBox)];
        widths[column] = std::max(widths[column], font.horizontalAdvance(text) + 2 * TableViewTextMargin);
    }
    const int narrow = std::accumulate(widths.begin(), widths.end(), 0);
    // A narrow window scrolls rather than cut the headings of the text columns.
    const int headings
        = std::max(font.horizontalAdvance(QStringLiteral("Question")), font.horizontalAdvance(QStringLiteral("Answer")))
        + 2 * TableViewTextMargin;
    // Example: viewWidth 800 with narrow columns summing to 210 gives (800-210)/2 = 295 each. When
    // the narrow columns exceed the view the result is negative, and the heading width wins.
    const int shared = std::max(headings, (viewWidth - narrow) / 2);
    // Inserted at index 5, which moves the Leitner column to index 7 to match tvcLeitnerBox.
    widths.insert(widths.begin() + tvcQuestion, {shared, shared});
    return widths;
}

int TableViewRowHeight(int fontSize, bool sizeChanged)
{
    // Integer arithmetic: size 10 gives 14 after a build and 17 after a change, and size 11 gives
    // 18, since 187/10 truncates.
    return sizeChanged ? fontSize * 17 / 10 : fontSize + 4;
}

TLeitnerBoxBounds LeitnerBoxBounds()
{
    // Box 0 is allowed only when UseBin0 is 1; the top box is the set-up's LeitnerBoxes.
    return {Deck().UseBin0 == 1 ? 0 : 1, SetUp().LeitnerBoxes};
}

int CheckLeitnerBoxInput(const QString& text, const TLeitnerBoxBounds& bounds, int& number)
{
    bool ok = false;
    // number is assigned before any check, so a failed parse leaves it at QString::toInt's 0, and
    // an out-of-range entry leaves the parsed value.
    number = text.trimmed().toInt(&ok);
    if (!ok)
        return lbcNotANumber;
    // The tests run in order: not a number, then below the lowest, then above the highest.
    if (number < bounds.Lowest)
        return lbcBelowLowest;
    return number > bounds.Highest ? lbcAboveHighest : lbcValid;
}
