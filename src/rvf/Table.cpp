#include "rvf/Table.h"

#include <algorithm>
#include <utility>

namespace rvf {

TRVTableCellData::TRVTableCellData(RootContext* context)
    : Document(context)
{
}

bool TRVTableCellData::samePropertiesAs(const TRVTableCellData& other) const
{
    const bool sameImage
        = BackgroundImage ? (other.BackgroundImage && *BackgroundImage == *other.BackgroundImage) : !other.BackgroundImage;
    return Color == other.Color && BorderColor == other.BorderColor && BorderLightColor == other.BorderLightColor
        && BestWidth == other.BestWidth && BestHeight == other.BestHeight && VisibleBorders == other.VisibleBorders
        && VAlign == other.VAlign && BackgroundStyle == other.BackgroundStyle
        && BackgroundImageFileName == other.BackgroundImageFileName && Hint == other.Hint && sameImage;
}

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
    makePlaceholders();
    m_slots.clear();
    m_slots.reserve(other.m_slots.size());
    for (const Slot& s : other.m_slots)
        m_slots.push_back(
            {s.cell ? std::make_unique<TRVTableCellData>(*s.cell) : nullptr, s.text, s.styleNo, s.state, s.unicode});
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
    m_newCell->appendItem(TCustomRVItemInfo::makeText(QString(), 0, 0, !styles.empty() && styles[0].Unicode));
    m_emptiedCell.reset(new TRVTableCellData(m_context));
    m_coveredCell.reset(new TRVTableCellData(m_context));
    m_coveredCell->m_colSpan = m_coveredCell->m_rowSpan = 0;
}

const TRVTableCellData& TRVTableItemInfo::placeholder(SlotState state) const
{
    switch (state) {
    case SlotState::New: return *m_newCell;
    case SlotState::Emptied: return *m_emptiedCell;
    case SlotState::Covered:
    case SlotState::TextItem: break;
    }
    return *m_coveredCell;
}

TRVTableCellData& TRVTableItemInfo::makeTextCell(const Slot& s) const
{
    s.cell.reset(new TRVTableCellData(m_context));
    s.cell->appendText(std::move(s.text), s.styleNo, 0, s.unicode);
    return *s.cell;
}

const TRVTableCellData& TRVTableItemInfo::Cell(int row, int col) const
{
    const Slot& s = slot(row, col);
    if (s.cell)
        return *s.cell;
    return s.state == SlotState::TextItem ? makeTextCell(s) : placeholder(s.state);
}

TRVTableCellData& TRVTableItemInfo::Cell(int row, int col)
{
    Slot& s = slot(row, col);
    if (s.cell)
        return *s.cell;
    if (s.state == SlotState::TextItem)
        return makeTextCell(s);
    s.cell = std::make_unique<TRVTableCellData>(placeholder(s.state));
    return *s.cell;
}

bool TRVTableItemInfo::hasCell(int row, int col) const
{
    const Slot& s = slot(row, col);
    return s.cell ? !s.cell->isCovered() : s.state != SlotState::Covered;
}

QString TRVTableItemInfo::cellText(int row, int col) const
{
    const Slot& s = slot(row, col);
    return !s.cell && s.state == SlotState::TextItem ? s.text : Cell(row, col).plainText();
}

void TRVTableItemInfo::clearCell(int row, int col)
{
    Slot& s = slot(row, col);
    if (s.cell && (s.cell->m_colSpan != 1 || s.cell->m_rowSpan != 1 || !s.cell->samePropertiesAs(*m_emptiedCell)))
        s.cell->clear();
    else if (s.state != SlotState::Covered)
        s = emptiedSlot();
}

void TRVTableItemInfo::setCellText(int row, int col, QStringView text, int styleNo, int paraNo)
{
    Cell(row, col).setParagraph(text, styleNo, paraNo);
}

TRVTableCellData& TRVTableItemInfo::emptiedCell(int row, int col)
{
    clearCell(row, col);
    Slot& s = slot(row, col);
    if (!s.cell) {
        // An emptied cell is a new cell without items.
        s.cell.reset(
            s.state == SlotState::Emptied ? new TRVTableCellData(m_context) : new TRVTableCellData(placeholder(s.state)));
    }
    return *s.cell;
}

void TRVTableItemInfo::setCellTextItem(int row, int col, QString text, int styleNo, bool unicode)
{
    clearCell(row, col);
    Slot& s = slot(row, col);
    if (s.state == SlotState::Emptied && !s.cell)
        s = {nullptr, std::move(text), styleNo, SlotState::TextItem, unicode};
    else
        emptiedCell(row, col).appendText(std::move(text), styleNo, 0, unicode);
}

void TRVTableItemInfo::reset(int rows, int cols)
{
    if (rows <= 0 || cols <= 0)
        rows = cols = 0;
    m_rows = rows;
    m_cols = cols;
    m_slots.clear();
    m_slots.resize(size_t(rows) * size_t(cols));
    RowVAlign.assign(size_t(rows), 0);
    RowPageBreakBefore.assign(size_t(rows), false);
}

bool TRVTableItemInfo::hasMergedCells() const
{
    return std::any_of(m_slots.begin(), m_slots.end(), [](const Slot& s) {
        return s.state == SlotState::Covered || (s.cell && (s.cell->m_colSpan != 1 || s.cell->m_rowSpan != 1));
    });
}

void TRVTableItemInfo::attach(RootContext* context)
{
    m_context = context;
    for (auto* cell : {m_newCell.get(), m_emptiedCell.get(), m_coveredCell.get()})
        cell->attach(context);
    for (Slot& s : m_slots) {
        if (s.cell)
            s.cell->attach(context);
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
    if (count <= 0 || m_cols == 0)
        return;
    std::vector<Slot> fresh(size_t(count) * size_t(m_cols));
    for (int c = 0; c < m_cols && index > 0 && index < m_rows; ++c) {
        if (!std::as_const(*this).Cell(index, c).isCovered())
            continue;
        const Origin o = originOf(*this, index, c);
        if (o.row < 0 || o.row >= index)
            continue;
        for (int r = 0; r < count; ++r)
            fresh[size_t(r) * size_t(m_cols) + size_t(c)] = coveredSlot();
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
        spanned[size_t(r)] = o.col >= 0 && o.col < index;
        if (spanned[size_t(r)] && o.row == r)
            Cell(o.row, o.col).m_colSpan += count;
    }
    std::vector<Slot> rebuilt;
    rebuilt.reserve(size_t(m_rows) * size_t(newCols));
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < newCols; ++c) {
            if (c < index)
                rebuilt.push_back(std::move(slot(r, c)));
            else if (c >= index + count)
                rebuilt.push_back(std::move(slot(r, c - count)));
            else
                rebuilt.push_back(spanned[size_t(r)] ? coveredSlot() : Slot());
        }
    }
    m_slots = std::move(rebuilt);
    m_cols = newCols;
}

void TRVTableItemInfo::DeleteRows(int index, int count)
{
    index = std::clamp(index, 0, m_rows);
    count = std::clamp(count, 0, m_rows - index);
    if (count == 0)
        return;
    const int end = index + count;
    for (int r = 0; r < end; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            Slot& s = slot(r, c);
            if (!s.cell || r + s.cell->m_rowSpan <= index)
                continue;
            if (r < index) {
                s.cell->m_rowSpan -= std::min(r + s.cell->m_rowSpan, end) - index;
            } else if (r + s.cell->m_rowSpan > end) {
                const int rowSpan = r + s.cell->m_rowSpan - end;
                Slot& below = slot(end, c);
                below = std::move(s);
                below.cell->m_rowSpan = rowSpan;
                s = coveredSlot();
            }
        }
    }
    m_slots.erase(m_slots.begin() + ptrdiff_t(index) * m_cols, m_slots.begin() + ptrdiff_t(end) * m_cols);
    m_rows -= count;
    RowVAlign.erase(RowVAlign.begin() + index, RowVAlign.begin() + end);
    RowPageBreakBefore.erase(RowPageBreakBefore.begin() + index, RowPageBreakBefore.begin() + end);
    if (m_rows == 0)
        reset(0, 0);
}

bool TRVTableItemInfo::MergeCells(int row, int col, int colSpan, int rowSpan)
{
    if (row < 0 || col < 0 || colSpan < 1 || rowSpan < 1 || row > m_rows - rowSpan || col > m_cols - colSpan)
        return false;
    for (int r = row; r < row + rowSpan; ++r) {
        for (int c = col; c < col + colSpan; ++c) {
            const TRVTableCellData& cell = std::as_const(*this).Cell(r, c);
            if (cell.m_colSpan != 1 || cell.m_rowSpan != 1)
                return false;
        }
    }
    for (int r = row; r < row + rowSpan; ++r) {
        for (int c = col; c < col + colSpan; ++c) {
            if (r != row || c != col)
                slot(r, c) = coveredSlot();
        }
    }
    TRVTableCellData& origin = Cell(row, col);
    origin.m_colSpan = colSpan;
    origin.m_rowSpan = rowSpan;
    return true;
}

} // namespace rvf
