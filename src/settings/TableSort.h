#pragma once

#include "rvf/Table.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Sorting the rows of a rich table by one column. The sort builds a new table
// and puts it in place of the old one as one step that can be undone; the
// rows themselves, and whatever they were copied from, are never reordered.

// One sortable row of the table being sorted: its index and the text of its
// sort-column cell (empty when the row has no cell there).
struct TCellSortInfo {
    int RowIndex = 0;
    QString Text;
};

// A rich document shown in a view, as far as a sort needs it: the document,
// the item that holds the caret, and the replaced tables kept for undo.
class TTableDocument {
public:
    explicit TTableDocument(std::shared_ptr<rvf::StyleSheet> sheet);

    rvf::Document& Document() { return m_document; }
    const rvf::Document& Document() const { return m_document; }

    // Empties the document and forgets every undo step.
    void Clear();
    // Appends the table and puts the caret into it.
    rvf::TRVTableItemInfo& AppendTable(std::unique_ptr<rvf::TRVTableItemInfo> table);
    // The item that holds the caret; -1 for none.
    void SetCaretItem(int itemNo) { m_caretItem = itemNo; }
    int CaretItem() const { return m_caretItem; }
    // The table that holds the caret, or none.
    rvf::TRVTableItemInfo* TableAtCaret() const;

    // Puts the table in place of the one at the caret, which is kept for
    // Undo. Nothing happens when the caret is in no table.
    void ReplaceTableAtCaret(std::unique_ptr<rvf::TRVTableItemInfo> table);
    bool CanUndo() const { return !m_undo.empty(); }
    // At most this many steps are kept, the oldest dropped first; -1: all.
    void SetUndoLimit(int steps);
    // Puts back the table the last replacement took away; false when none is kept.
    bool Undo();

    // Called around every change of the document's tables, so that a view
    // can keep its place and redraw once.
    std::function<void()> BeforeChange;
    std::function<void()> AfterChange;

private:
    struct UndoStep {
        int ItemNo = 0;
        rvf::TCustomRVItemInfo Item;
    };
    void SwapTableItem(int itemNo, rvf::TCustomRVItemInfo& item);

    rvf::Document m_document;
    int m_caretItem = -1;
    int m_undoLimit = -1;
    std::deque<UndoStep> m_undo;
};

// The table's rows sorted by the column: the header row (row 0) stays first
// when keepHeader, the last row stays last when keepFooter. Column 0 compares
// as whole numbers, every other column as text in the order of the user's
// locale, without regard to case when ignoreCase; rows with equal keys keep
// their order, also when descending. Nothing is built (none) when the column
// is not in the first row, a cell spans rows, or a number cell of column 0
// holds no whole number. The new table lives in the editor's document.
std::unique_ptr<rvf::TRVTableItemInfo> BuildSortedTable(const TTableDocument& editor, const rvf::TRVTableItemInfo& table,
    int column, bool ascending, bool ignoreCase, bool keepHeader, bool keepFooter);

// Sorts the table at the editor's caret as one undoable step: 1 when sorted,
// 0 when the caret is in no table or nothing was built.
int SortTable(TTableDocument& editor, int column, bool ascending, bool ignoreCase, bool keepHeader, bool keepFooter);
