/*
 * Stores a table as a row-major vector of slots, one per grid position. A slot either owns a full
 * cell document or stands for one in a single word: a new, emptied or covered position served by
 * shared placeholder cells, or a short text item whose characters sit in m_texts. The const Cell
 * only turns text slots into cells, while the non-const Cell gives every slot a cell of its own,
 * copied from its placeholder. A merge is an origin cell with its spans plus covered slots for the
 * rest of the block; inserting and deleting rows and columns grows, shrinks or moves origins so
 * each block stays whole.
 */
#include "rvf/Table.h"

#include <algorithm>
#include <utility>

namespace rvf {

TRVTableCellData::TRVTableCellData(RootContext* context)
    : Document(context)
{
}

// Compares the cell's own properties only; items and spans take no part. clearCell relies on it to
// see whether an owned cell differs from the emptied placeholder.
bool TRVTableCellData::samePropertiesAs(const TRVTableCellData& other) const
{
    const bool sameImage
        = BackgroundImage ? (other.BackgroundImage && *BackgroundImage == *other.BackgroundImage) : !other.BackgroundImage;
    return Color == other.Color && BorderColor == other.BorderColor && BorderLightColor == other.BorderLightColor
        && BestWidth == other.BestWidth && BestHeight == other.BestHeight && VisibleBorders == other.VisibleBorders
        && VAlign == other.VAlign && BackgroundStyle == other.BackgroundStyle
        && BackgroundImageFileName == other.BackgroundImageFileName && Hint == other.Hint && sameImage;
}

// m_context is set before makePlaceholders, which reads text style 0 through it.
TRVTableItemInfo::TRVTableItemInfo(int rows, int cols, const Document& owner)
    : m_context(&owner.context())
{
    makePlaceholders();
    reset(rows, cols);
}

TRVTableItemInfo::TRVTableItemInfo(const TRVTableItemInfo& other)
    : ItemKind(other)
{
    *this = other;
}

TRVTableItemInfo& TRVTableItemInfo::operator=(const TRVTableItemInfo& other)
{
    if (this == &other)
        return *this;
    ItemKind::operator=(other);
    copyPropertiesFrom(other);
    RowVAlign = other.RowVAlign;
    RowPageBreakBefore = other.RowPageBreakBefore;
    m_context = other.m_context;
    m_rows = other.m_rows;
    m_cols = other.m_cols;
    // Placeholders are rebuilt from the context rather than copied, so the new-cell placeholder
    // follows the current text style 0.
    makePlaceholders();
    m_slots.clear();
    m_slots.reserve(other.m_slots.size());
    // Owned cells are deep-copied; every other slot copies its word, which stays valid because
    // m_texts is copied with the same offsets.
    for (const Slot& s : other.m_slots)
        m_slots.push_back(s.clone());
    m_texts = other.m_texts;
    return *this;
}

void TRVTableItemInfo::copyPropertiesFrom(const TRVTableItemInfo& other)
{
    Options = other.Options;
    PrintOptions = other.PrintOptions;
    BestWidth = other.BestWidth;
    Color = other.Color;
    BackgroundStyle = other.BackgroundStyle;
    HeadingRowCount = other.HeadingRowCount;
    TextRowSeparator = other.TextRowSeparator;
    TextColSeparator = other.TextColSeparator;
    BorderWidth = other.BorderWidth;
    BorderColor = other.BorderColor;
    BorderLightColor = other.BorderLightColor;
    BorderStyle = other.BorderStyle;
    BorderVSpacing = other.BorderVSpacing;
    BorderHSpacing = other.BorderHSpacing;
    VisibleBorders = other.VisibleBorders;
    CellBorderWidth = other.CellBorderWidth;
    CellBorderColor = other.CellBorderColor;
    CellBorderLightColor = other.CellBorderLightColor;
    CellHPadding = other.CellHPadding;
    CellVPadding = other.CellVPadding;
    CellBorderStyle = other.CellBorderStyle;
    VRuleWidth = other.VRuleWidth;
    VRuleColor = other.VRuleColor;
    HRuleWidth = other.HRuleWidth;
    HRuleColor = other.HRuleColor;
    CellVSpacing = other.CellVSpacing;
    CellHSpacing = other.CellHSpacing;
    VOutermostRule = other.VOutermostRule;
    HOutermostRule = other.HOutermostRule;
    BackgroundImage = other.BackgroundImage;
    BackgroundImageFileName = other.BackgroundImageFileName;
}

TRVTableItemInfo::~TRVTableItemInfo() = default;

void TRVTableItemInfo::makePlaceholders()
{
    m_newCell.reset(new TRVTableCellData(m_context));
    const TFontInfos& styles = m_context->Sheet->TextStyles;
    // One empty text item in text style 0 and paragraph 0, Unicode when text style 0 is; with no
    // text styles it is narrow.
    m_newCell->appendItem(TCustomRVItemInfo::makeText(QString(), 0, 0, !styles.empty() && styles[0].Unicode));
    m_emptiedCell.reset(new TRVTableCellData(m_context));
    m_coveredCell.reset(new TRVTableCellData(m_context));
    // Spans of 0 mark this placeholder, and every copy of it, as covered.
    m_coveredCell->m_colSpan = m_coveredCell->m_rowSpan = 0;
}

TRVTableItemInfo::Slot::Slot(std::unique_ptr<TRVTableCellData> cell)
    : m_bits(reinterpret_cast<quintptr>(cell.release()))
{
    // Cell addresses keep the low TagMask bits zero, so the same word can carry a tag instead of
    // an address.
    static_assert(alignof(TRVTableCellData) > TagMask && sizeof(quintptr) <= sizeof(quint64));
}

TRVTableItemInfo::Slot TRVTableItemInfo::Slot::clone() const
{
    // An owned cell is deep-copied; a tag slot copies its bits.
    if (const TRVTableCellData* own = cell())
        return Slot(std::make_unique<TRVTableCellData>(*own));
    return Slot(m_bits);
}

TRVTableCellData& TRVTableItemInfo::Slot::becomeCell(std::unique_ptr<TRVTableCellData> cell) const
{
    // Takes ownership and overwrites the word even on a const slot, which lets the const Cell turn
    // a text slot into a cell.
    m_bits = reinterpret_cast<quintptr>(cell.release());
    return *reinterpret_cast<TRVTableCellData*>(m_bits);
}

const TRVTableCellData& TRVTableItemInfo::placeholder(SlotKind kind) const
{
    switch (kind) {
    case SlotKind::New: return *m_newCell;
    case SlotKind::Emptied: return *m_emptiedCell;
    case SlotKind::Covered:
    case SlotKind::TextItem:
    case SlotKind::Cell: break;
    }
    // TextItem and Cell also land here; Cell and emptiedCell pass only New, Emptied or Covered.
    return *m_coveredCell;
}

TRVTableCellData& TRVTableItemInfo::makeTextCell(const Slot& s) const
{
    auto cell = std::unique_ptr<TRVTableCellData>(new TRVTableCellData(m_context));
    // One text item in paragraph style 0; the characters stay in m_texts as well.
    cell->appendText(textOf(s).toString(), s.styleNo(), 0, s.unicode());
    return s.becomeCell(std::move(cell));
}

const TRVTableCellData& TRVTableItemInfo::Cell(int row, int col) const
{
    const Slot& s = slot(row, col);
    switch (s.kind()) {
    case SlotKind::Cell: return *s.cell();
    // Even through const access a text slot becomes a cell of its own, so the returned reference
    // outlives later reads of the slot.
    case SlotKind::TextItem: return makeTextCell(s);
    default: return placeholder(s.kind());
    }
}

TRVTableCellData& TRVTableItemInfo::Cell(int row, int col)
{
    Slot& s = slot(row, col);
    switch (s.kind()) {
    case SlotKind::Cell: return *s.cell();
    case SlotKind::TextItem: return makeTextCell(s);
    // The shared placeholder is replaced by an owned copy, so edits through the reference never
    // reach it; a covered position gets a cell with spans 0.
    default: s = Slot(std::make_unique<TRVTableCellData>(placeholder(s.kind()))); return *s.cell();
    }
}

bool TRVTableItemInfo::hasCell(int row, int col) const
{
    const Slot& s = slot(row, col);
    const TRVTableCellData* own = s.cell();
    // A covered position has no cell, whether it owns a copy of the covered placeholder or holds
    // only the tag.
    return own ? !own->isCovered() : s.kind() != SlotKind::Covered;
}

QString TRVTableItemInfo::cellText(int row, int col) const
{
    const Slot& s = slot(row, col);
    // A text slot is read directly, without turning it into a cell.
    return s.kind() == SlotKind::TextItem ? textOf(s).toString() : Cell(row, col).plainText();
}

QString TRVTableItemInfo::transientCellText(int row, int col) const
{
    const Slot& s = slot(row, col);
    if (s.kind() != SlotKind::TextItem)
        return Cell(row, col).plainText();
    const QStringView text = textOf(s);
    // fromRawData does not copy: the string points into m_texts and is valid only while m_texts is
    // neither changed nor freed, e.g. by an append in putTextSlot or by reset.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.utf16()), text.size());
}

void TRVTableItemInfo::clearCell(int row, int col)
{
    Slot& s = slot(row, col);
    TRVTableCellData* own = s.cell();
    // A merged origin or a cell with properties of its own is emptied in place, keeping spans and
    // properties; a plain owned cell or any non-covered tag slot becomes the emptied tag; a
    // covered tag stays.
    if (own && (own->m_colSpan != 1 || own->m_rowSpan != 1 || !own->samePropertiesAs(*m_emptiedCell)))
        own->clear();
    else if (s.kind() != SlotKind::Covered)
        s = Slot::emptied();
}

void TRVTableItemInfo::setCellText(int row, int col, QStringView text, int styleNo, int paraNo)
{
    // Goes through the non-const Cell, so the position always ends up owning a cell.
    Cell(row, col).setParagraph(text, styleNo, paraNo);
}

TRVTableCellData& TRVTableItemInfo::emptiedCell(int row, int col)
{
    clearCell(row, col);
    Slot& s = slot(row, col);
    // After clearCell the slot owns a cell or holds the Emptied or Covered tag; a covered one gets
    // a copy of the covered placeholder.
    if (!s.cell()) {
        // An emptied cell is a new cell without items.
        s = Slot(s.kind() == SlotKind::Emptied ? std::unique_ptr<TRVTableCellData>(new TRVTableCellData(m_context))
                                               : std::make_unique<TRVTableCellData>(placeholder(s.kind())));
    }
    return *s.cell();
}

bool TRVTableItemInfo::putTextSlot(Slot& s, int row, int col, QStringView text, int styleNo, bool unicode)
{
    const qsizetype end = m_texts.size();
    qsizetype start = end;
    if (row > 0) {
        const Slot& above = slot(row - 1, col);
        // The same text in the slot just above reuses its range of m_texts: "abc" stored at offset
        // 10 in row 2 gives row 3's "abc" start 10, and m_texts does not grow.
        if (above.kind() == SlotKind::TextItem && above.textLength() == text.size() && textOf(above) == text)
            start = above.textStart();
    }
    // When holdText returns false nothing has been appended yet, and the caller falls back to a
    // full cell.
    if (!s.holdText(start, text.size(), styleNo, unicode))
        return false;
    if (start == end)
        m_texts.append(text);
    return true;
}

void TRVTableItemInfo::setCellTextItem(int row, int col, QStringView text, int styleNo, bool unicode)
{
    Slot& s = slot(row, col);
    // Only a cell of its own needs clearing; any other position takes the text as it is.
    if (s.cell())
        clearCell(row, col);
    const SlotKind kind = s.kind();
    // An owned cell left by clearCell (merged or with its own properties) or a covered position
    // gets the text as a real item, so its spans and properties survive.
    if (kind == SlotKind::Cell || kind == SlotKind::Covered || !putTextSlot(s, row, col, text, styleNo, unicode))
        emptiedCell(row, col).appendText(text.toString(), styleNo, 0, unicode);
}

void TRVTableItemInfo::reset(int rows, int cols)
{
    // A non-positive count in either dimension gives an empty 0 × 0 table.
    if (rows <= 0 || cols <= 0)
        rows = cols = 0;
    m_rows = rows;
    m_cols = cols;
    m_slots.clear();
    // Every position starts as a default slot; m_texts is emptied since no text slot remains.
    m_slots.resize(size_t(rows) * size_t(cols));
    m_texts = QString();
    RowVAlign.assign(size_t(rows), 0);
    RowPageBreakBefore.assign(size_t(rows), false);
}

bool TRVTableItemInfo::hasMergedCells() const
{
    return std::any_of(m_slots.begin(), m_slots.end(), [](const Slot& s) {
        const TRVTableCellData* own = s.cell();
        return s.kind() == SlotKind::Covered || (own && (own->m_colSpan != 1 || own->m_rowSpan != 1));
    });
}

void TRVTableItemInfo::attach(RootContext* context)
{
    m_context = context;
    for (auto* cell : {m_newCell.get(), m_emptiedCell.get(), m_coveredCell.get()})
        cell->attach(context);
    for (const Slot& s : m_slots) {
        if (TRVTableCellData* own = s.cell())
            own->attach(context);
    }
}

void TRVTableItemInfo::renumberStyles(TStyleNumbering& numbering)
{
    // Placeholders are renumbered too, so the new-cell placeholder's text item follows style 0's
    // new number.
    for (auto* cell : {m_newCell.get(), m_emptiedCell.get(), m_coveredCell.get()})
        cell->renumberStyles(numbering);
    for (Slot& s : m_slots) {
        if (TRVTableCellData* own = s.cell()) {
            own->renumberStyles(numbering);
        } else if (s.kind() == SlotKind::TextItem) {
            const int styleNo = numbering.Text(s.styleNo());
            // A text slot stores no paragraph number and stands for paragraph 0, so it stays
            // compact only while paragraph 0 keeps number 0 and holdText accepts the new text
            // number; otherwise it is turned into a cell, which is then renumbered.
            if (numbering.Para(0) != 0 || !s.holdText(s.textStart(), s.textLength(), styleNo, s.unicode()))
                makeTextCell(s).renumberStyles(numbering);
        }
    }
}

namespace {

// The row and column of the cell whose span covers a position.
struct Origin {
    int row = -1;
    int col = -1;
};

Origin originOf(const TRVTableItemInfo& table, int row, int col)
{
    // Scans rows upward and, in each, columns leftward, returning the first uncovered cell whose
    // span reaches the position, or {-1, -1}. Reads through the const Cell, so text slots on the
    // way become cells.
    for (int r = row; r >= 0; --r) {
        for (int c = col; c >= 0; --c) {
            const TRVTableCellData& cell = table.Cell(r, c);
            if (!cell.isCovered() && r + cell.RowSpan() > row && c + cell.ColSpan() > col)
                return {r, c};
        }
    }
    return {};
}

} // namespace

void TRVTableItemInfo::InsertRows(int index, int count)
{
    index = std::clamp(index, 0, m_rows);
    // With no columns nothing is inserted, so m_rows stays 0.
    if (count <= 0 || m_cols == 0)
        return;
    std::vector<Slot> fresh(size_t(count) * size_t(m_cols));
    // Only an insertion strictly inside the table can split a span; a span whose origin lies in
    // row index itself moves down with its row.
    for (int c = 0; c < m_cols && index > 0 && index < m_rows; ++c) {
        if (!std::as_const(*this).Cell(index, c).isCovered())
            continue;
        const Origin o = originOf(*this, index, c);
        if (o.row < 0 || o.row >= index)
            continue;
        for (int r = 0; r < count; ++r)
            fresh[size_t(r) * size_t(m_cols) + size_t(c)] = Slot::covered();
        // A wide span is extended once, at its origin column: an origin at (0, 0) with rowSpan 3
        // and colSpan 2, with 2 rows inserted at 1, covers both new columns and gets rowSpan 5.
        if (o.col == c)
            Cell(o.row, o.col).m_rowSpan += count;
    }
    m_slots.insert(m_slots.begin() + ptrdiff_t(index) * m_cols, std::make_move_iterator(fresh.begin()),
        std::make_move_iterator(fresh.end()));
    m_rows += count;
    RowVAlign.insert(RowVAlign.begin() + index, size_t(count), 0);
    RowPageBreakBefore.insert(RowPageBreakBefore.begin() + index, size_t(count), false);
}

void TRVTableItemInfo::InsertCols(int index, int count)
{
    index = std::clamp(index, 0, m_cols);
    if (count <= 0 || m_rows == 0)
        return;
    const int newCols = m_cols + count;
    // Which rows a span crosses at the insertion point, found before any slot moves.
    std::vector<bool> spanned(size_t(m_rows), false);
    for (int r = 0; r < m_rows && index > 0 && index < m_cols; ++r) {
        if (!std::as_const(*this).Cell(r, index).isCovered())
            continue;
        const Origin o = originOf(*this, r, index);
        // An origin in column index itself, reached from above, moves right with its column, so
        // the new columns stay uncovered in that row.
        spanned[size_t(r)] = o.col >= 0 && o.col < index;
        // Each span grows once, in its origin row: colSpan 3 at (0, 0) with rowSpan 2 and one
        // column inserted at 1 becomes colSpan 4.
        if (spanned[size_t(r)] && o.row == r)
            Cell(o.row, o.col).m_colSpan += count;
    }
    std::vector<Slot> rebuilt;
    rebuilt.reserve(size_t(m_rows) * size_t(newCols));
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < newCols; ++c) {
            // Old columns before index keep their place; the rest shift right by count.
            if (c < index)
                rebuilt.push_back(std::move(slot(r, c)));
            else if (c >= index + count)
                rebuilt.push_back(std::move(slot(r, c - count)));
            else
                rebuilt.push_back(spanned[size_t(r)] ? Slot::covered() : Slot());
        }
    }
    m_slots = std::move(rebuilt);
    m_cols = newCols;
}

void TRVTableItemInfo::DeleteRows(int index, int count)
{
    index = std::clamp(index, 0, m_rows);
    // count is cut to the rows that exist from index on, so a deletion past the end removes fewer
    // rows.
    count = std::clamp(count, 0, m_rows - index);
    if (count == 0)
        return;
    const int end = index + count;
    // Only rows before end are scanned, since only an origin there can reach into or past the
    // deleted rows.
    for (int r = 0; r < end; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            Slot& s = slot(r, c);
            TRVTableCellData* own = s.cell();
            if (!own || r + own->m_rowSpan <= index)
                continue;
            if (r < index) {
                // A span from above loses its overlap with the deleted rows: rowSpan 4 at row 0,
                // deleting rows 1 and 2 (end 3), loses min(4, 3) − 1 = 2 and keeps 2.
                own->m_rowSpan -= std::min(r + own->m_rowSpan, end) - index;
            } else if (r + own->m_rowSpan > end) {
                // A span that starts in the deleted rows and reaches past them moves its origin to
                // row end, the first row kept, with the rows it still covers; the old slot goes
                // with its row.
                own->m_rowSpan = r + own->m_rowSpan - end;
                slot(end, c) = std::move(s);
                s = Slot::covered();
            }
        }
    }
    m_slots.erase(m_slots.begin() + ptrdiff_t(index) * m_cols, m_slots.begin() + ptrdiff_t(end) * m_cols);
    m_rows -= count;
    RowVAlign.erase(RowVAlign.begin() + index, RowVAlign.begin() + end);
    RowPageBreakBefore.erase(RowPageBreakBefore.begin() + index, RowPageBreakBefore.begin() + end);
    // Deleting every row also drops the columns and m_texts through reset.
    if (m_rows == 0)
        reset(0, 0);
}

bool TRVTableItemInfo::MergeCells(int row, int col, int colSpan, int rowSpan)
{
    // Bounds are tested by subtraction, which keeps large spans from overflowing; a rejected call
    // changes nothing.
    if (row < 0 || col < 0 || colSpan < 1 || rowSpan < 1 || row > m_rows - rowSpan || col > m_cols - colSpan)
        return false;
    for (int r = row; r < row + rowSpan; ++r) {
        for (int c = col; c < col + colSpan; ++c) {
            const TRVTableCellData& cell = std::as_const(*this).Cell(r, c);
            // Covered positions have spans 0 and origins spans above 1, so a block touching an
            // existing merge is rejected before any slot changes.
            if (cell.m_colSpan != 1 || cell.m_rowSpan != 1)
                return false;
        }
    }
    for (int r = row; r < row + rowSpan; ++r) {
        for (int c = col; c < col + colSpan; ++c) {
            if (r != row || c != col)
                slot(r, c) = Slot::covered();
        }
    }
    // The non-const Cell gives the origin a cell of its own to hold the spans.
    TRVTableCellData& origin = Cell(row, col);
    origin.m_colSpan = colSpan;
    origin.m_rowSpan = rowSpan;
    return true;
}

} // namespace rvf
