/*
 * Sorts the rows of the table at a document's caret by building a reordered copy and swapping it
 * into that document item, with the replaced item kept for undo. BuildSortedTable collects the
 * sortable rows, orders their indexes by whole number (column 0) or by locale collation (other
 * columns), then copies rows in that order into a new table that takes the old table's properties.
 * SortTable drives this for a TTableDocument. ReplaceTableAtCaret and Undo both exchange items
 * through SwapTableItem, which brackets each exchange with the BeforeChange and AfterChange
 * callbacks.
 */
#include "settings/TableSort.h"

#include <QCollator>

#include <algorithm>
#include <numeric>
#include <optional>

TTableDocument::TTableDocument(std::shared_ptr<rvf::StyleSheet> sheet)
    : m_document(std::move(sheet))
{
}

void TTableDocument::Clear()
{
    m_undo.clear();
    m_document.clear();
    // Once the document is empty, no item is left for the caret to be in.
    m_caretItem = -1;
}

rvf::TRVTableItemInfo& TTableDocument::AppendTable(std::unique_ptr<rvf::TRVTableItemInfo> table)
{
    // The reference is taken before the move, since table no longer holds the object afterwards.
    rvf::TRVTableItemInfo& placed = *table;
    m_document.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    // The new item is the last one, so the caret goes to it.
    m_caretItem = m_document.ItemCount() - 1;
    return placed;
}

rvf::TRVTableItemInfo* TTableDocument::TableAtCaret() const
{
    // An index left over after the item count shrank gives no table instead of reaching past the
    // items.
    if (m_caretItem < 0 || m_caretItem >= m_document.ItemCount())
        return nullptr;
    return m_document.item(m_caretItem).as<rvf::TRVTableItemInfo>();
}

void TTableDocument::SwapTableItem(int itemNo, rvf::TCustomRVItemInfo& item)
{
    if (BeforeChange)
        BeforeChange();
    // A swap, not an assignment: afterwards item holds the previous contents, which the caller
    // keeps for undo.
    std::swap(m_document.item(itemNo), item);
    if (AfterChange)
        AfterChange();
}

void TTableDocument::ReplaceTableAtCaret(std::unique_ptr<rvf::TRVTableItemInfo> table)
{
    if (!TableAtCaret())
        return;
    // The new item keeps the old one's name text and paragraph.
    const rvf::TCustomRVItemInfo& old = m_document.item(m_caretItem);
    rvf::TCustomRVItemInfo item = rvf::TCustomRVItemInfo::makeNonText(std::move(table), old.ParaNo);
    item.Text = old.Text;
    item.ItemOptions = old.ItemOptions;
    SwapTableItem(m_caretItem, item);
    // After the swap, item holds the old table, so this step records the old table at its item
    // number.
    m_undo.push_back({m_caretItem, std::move(item)});
    // Reapplies the limit so that the new step can push out the oldest one; with -1, nothing is
    // dropped.
    SetUndoLimit(m_undoLimit);
}

void TTableDocument::SetUndoLimit(int steps)
{
    m_undoLimit = steps;
    // A negative limit keeps every step and 0 empties the list; with a limit of 2 and three steps,
    // the oldest goes.
    while (steps >= 0 && int(m_undo.size()) > steps)
        m_undo.pop_front();
}

bool TTableDocument::Undo()
{
    if (m_undo.empty())
        return false;
    UndoStep step = std::move(m_undo.back());
    m_undo.pop_back();
    // A step whose item number no longer exists is dropped without effect, but it still counts as
    // undone.
    if (step.ItemNo < m_document.ItemCount())
        SwapTableItem(step.ItemNo, step.Item);
    return true;
}

namespace {

// The rows of a table to sort, with the text of their sort-column cells.
std::vector<TCellSortInfo> SortableRows(const rvf::TRVTableItemInfo& table, int column, bool keepHeader, bool keepFooter)
{
    std::vector<TCellSortInfo> rows;
    // With 5 rows and both flags set, rows 1 to 3 are sorted; with neither flag, rows 0 to 4.
    const int first = keepHeader ? 1 : 0;
    const int last = table.RowCount() - (keepFooter ? 2 : 1);
    for (int row = first; row <= last; ++row)
        rows.push_back({row, table.hasCell(row, column) ? table.cellText(row, column) : QString()});
    return rows;
}

// The order of the rows by the whole numbers of their texts; none when a text
// holds no whole number.
std::optional<std::vector<int>> NumberOrder(const std::vector<TCellSortInfo>& rows, bool ascending)
{
    std::vector<qlonglong> numbers;
    numbers.reserve(rows.size());
    for (const TCellSortInfo& row : rows) {
        bool ok = false;
        // Blanks around the text are allowed; an empty or non-integer text such as "3.5" fails the
        // whole numeric order.
        numbers.push_back(row.Text.trimmed().toLongLong(&ok));
        if (!ok)
            return std::nullopt;
    }
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes into rows are sorted, not the rows; a strict comparison in both directions keeps
    // equal numbers in their first order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return ascending ? numbers[size_t(a)] < numbers[size_t(b)] : numbers[size_t(a)] > numbers[size_t(b)];
    });
    return order;
}

// The order of the rows by their texts in the user's locale. Keys are made
// once per row; a key made without regard to case is made from the folded
// text, since some locales' keys keep case whatever the collator is told.
std::vector<int> TextOrder(const std::vector<TCellSortInfo>& rows, bool ascending, bool ignoreCase)
{
    QCollator collator;
    collator.setCaseSensitivity(ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const TCellSortInfo& row : rows)
        keys.push_back(collator.sortKey(ignoreCase ? row.Text.toCaseFolded() : row.Text));
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // compare gives a negative, zero or positive result; descending flips the test, not the
        // result, so ties still compare as not less.
        const int compared = keys[size_t(a)].compare(keys[size_t(b)]);
        return ascending ? compared < 0 : compared > 0;
    });
    return order;
}

bool SpansRows(const rvf::TRVTableItemInfo& table)
{
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int col = 0; col < table.ColCount(); ++col) {
            // One spanning cell anywhere is enough; BuildSortedTable refuses such tables because
            // it copies rows one at a time.
            if (table.hasCell(row, col) && table.Cell(row, col).RowSpan() > 1)
                return true;
        }
    }
    return false;
}

// Copies a row cell by cell, merging where the source cell spans columns.
void CopyRow(const rvf::TRVTableItemInfo& from, int fromRow, rvf::TRVTableItemInfo& to, int toRow)
{
    for (int col = 0; col < from.ColCount(); ++col) {
        if (!from.hasCell(fromRow, col))
            continue;
        const rvf::TRVTableCellData& cell = from.Cell(fromRow, col);
        // The target is merged across the same span first, so the copied cell covers the same
        // columns as in the source.
        if (cell.ColSpan() > 1)
            to.MergeCells(toRow, col, cell.ColSpan(), 1);
        to.Cell(toRow, col) = cell;
    }
}

} // namespace

std::unique_ptr<rvf::TRVTableItemInfo> BuildSortedTable(const TTableDocument& editor, const rvf::TRVTableItemInfo& table,
    int column, bool ascending, bool ignoreCase, bool keepHeader, bool keepFooter)
{
    // A column past the table's column count, an empty table, or any row span gives no table.
    if (column < 0 || table.RowCount() == 0 || column >= table.ColCount() || SpansRows(table))
        return nullptr;
    const std::vector<TCellSortInfo> rows = SortableRows(table, column, keepHeader, keepFooter);
    std::vector<int> order;
    // Column 0 is always numeric; if one row fails to parse, the whole sort is refused rather than
    // falling back to text.
    if (column == 0) {
        std::optional<std::vector<int>> numbers = NumberOrder(rows, ascending);
        if (!numbers)
            return nullptr;
        order = std::move(*numbers);
    } else {
        order = TextOrder(rows, ascending, ignoreCase);
    }

    // Every row of the new table is filled: the header row by the header copy or the loop, and the
    // last row by the footer copy or the loop.
    auto sorted = std::make_unique<rvf::TRVTableItemInfo>(table.RowCount(), table.ColCount(), editor.Document());
    sorted->copyPropertiesFrom(table);
    // Per-row settings are copied whole by position, so they stay with row positions and do not
    // follow the moved rows.
    sorted->RowVAlign = table.RowVAlign;
    sorted->RowPageBreakBefore = table.RowPageBreakBefore;
    const int first = keepHeader ? 1 : 0;
    if (keepHeader)
        CopyRow(table, 0, *sorted, 0);
    for (size_t i = 0; i < order.size(); ++i)
        CopyRow(table, rows[size_t(order[i])].RowIndex, *sorted, first + int(i));
    // A one-row table with both flags has no sortable rows, and its single row is copied only as
    // the header.
    if (keepFooter && table.RowCount() > first)
        CopyRow(table, table.RowCount() - 1, *sorted, table.RowCount() - 1);
    return sorted;
}

int SortTable(TTableDocument& editor, int column, bool ascending, bool ignoreCase, bool keepHeader, bool keepFooter)
{
    const rvf::TRVTableItemInfo* table = editor.TableAtCaret();
    if (!table)
        return 0;
    std::unique_ptr<rvf::TRVTableItemInfo> sorted
        = BuildSortedTable(editor, *table, column, ascending, ignoreCase, keepHeader, keepFooter);
    if (!sorted)
        return 0;
    editor.ReplaceTableAtCaret(std::move(sorted));
    return 1;
}
