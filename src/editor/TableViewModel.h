#pragma once

#include <QAbstractTableModel>
#include <QFont>

#include <functional>
#include <memory>
#include <vector>

class TTableDocument;
namespace rvf {
struct StyleSheet;
class TRVTableCellData;
class TRVTableItemInfo;
} // namespace rvf

// The table view's copy of the deck as a model: the table at the document's
// caret, its first row as the column headings and every further row as one
// row of the model. A sort or undo of the document moves the rows as one
// change of layout; a rebuild resets the model.
class TableViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TableViewModel(TTableDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const rvf::TRVTableItemInfo* Table() const;
    // The style sheet of the document's cells.
    const std::shared_ptr<rvf::StyleSheet>& Sheet() const;
    // The cell shown at the index, or none.
    const rvf::TRVTableCellData* Cell(const QModelIndex& index) const;
    // The pair number a row shows (its first column), 0 when it shows none.
    int PairOfRow(int row) const;
    // The row that shows the pair, -1 when none does.
    int RowOfPair(int pairNo) const;

    // Runs a rebuild of the document as a reset of the model.
    void Rebuild(const std::function<void()>& build);
    // The plain cells' font follows the document's first text style; called
    // after a change of the style sheet.
    void RefreshFont();

private:
    void FindPairs();

    TTableDocument& m_document;
    QFont m_font;
    std::vector<int> m_pairOfRow;
    std::vector<int> m_rowOfPair;
};
