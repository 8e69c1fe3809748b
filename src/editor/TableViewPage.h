#pragma once

#include "settings/TableSort.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QPushButton;
class QSpinBox;
class RichCellDelegate;
class TableViewGrid;
class TableViewModel;

// Page "Ta&ble View": the whole deck as a read-only table with its font size,
// one-line and sort controls. The table is the view's own reduced copy of
// the deck; it is rebuilt only when the deck changed, and sorting it never
// reorders the deck.
class TableViewPage : public QWidget {
    Q_OBJECT
public:
    explicit TableViewPage(QWidget* parent);
    ~TableViewPage() override;

    // Builds the copy afresh when the deck changed since (the deck session's
    // TableViewStale, the editor's TableViewReload, or a change of the boxes,
    // marks or mode shown), sorts it again when the user sorted it, and
    // selects the pair's row.
    void Refresh(int pairNo);
    // Empties the view, so that a deck's table is not seen once another
    // deck took its place; the next refresh builds it afresh.
    void Forget();
    // The user changed the font size: the text and the rows follow.
    void ChangeFontSize(int size, int pairNo);
    // One line per pair on or off.
    void ApplyOneLine(bool on, int pairNo);
    // Sorts by the column as one undoable step; false when nothing was sorted.
    bool Sort(int column, bool ascending);
    // The column names the sort dialog offers.
    QStringList ColumnNames() const;

    QSpinBox* SETableFont = nullptr;
    QCheckBox* CBOneLineTable = nullptr;
    QPushButton* BBSort = nullptr;
    TableViewGrid* RichViewEdit1 = nullptr;
    TableViewModel* Model = nullptr;
    RichCellDelegate* Delegate = nullptr;
    TTableDocument Document;

    // The user sorted the view: from then on every refresh sorts again, by
    // SortColumn ascending.
    bool TableSorted = false;
    int SortColumn = 0;

private:
    // What of the deck session the view shows beside the table's own cells.
    struct TShownState {
        int QAMode = 0;
        int DefaultBiDirQ = 0;
        int DefaultBiDirA = 0;
        std::vector<int> LeitnerBox;
        std::vector<int> PairStatus;
        bool operator==(const TShownState&) const = default;
    };
    static TShownState SessionState();

    void Rebuild();
    void SortAgainAndSelect(int pairNo);

    // Studying moves pairs between boxes and marks them, and the options
    // change the mode, without telling the view: what it was built from is
    // compared at each refresh.
    TShownState m_shown;

    // The least row height: by the rule of a build, or of a change of the size.
    int m_rowHeight = 0;
    // The table a sort of this page put in place and how it was sorted, so
    // that it is not sorted the same way again.
    const rvf::TRVTableItemInfo* m_sortedTable = nullptr;
    int m_sortedColumn = -1;
    bool m_sortedAscending = true;
};
