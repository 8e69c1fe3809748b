/*
 * Exposes the table at the document's caret to Qt views: model row r is table row r+1, and table
 * row 0 supplies headerData. The document's BeforeChange and AfterChange hooks become
 * layoutAboutToBeChanged and layoutChanged, with the pair-to-row maps rebuilt in between. Rebuild
 * wraps a whole rebuild of the document in a model reset. m_pairOfRow and m_rowOfPair let the
 * delegate and the page find a pair's row after a sort.
 */
#include "editor/TableViewModel.h"

#include "editor/TableViewCopy.h"
#include "richview/QtStyles.h"
#include "settings/TableSort.h"
#include "study/StudyColours.h"

#include <QApplication>
#include <QPalette>

TableViewModel::TableViewModel(TTableDocument& document, QObject* parent)
    : QAbstractTableModel(parent)
    , m_document(document)
{
    m_document.BeforeChange = [this] { emit layoutAboutToBeChanged(); };
    m_document.AfterChange = [this] {
        // The maps are rebuilt before layoutChanged is emitted, so listeners already see the new
        // rows.
        FindPairs();
        emit layoutChanged();
    };
    RefreshFont();
}

const rvf::TRVTableItemInfo* TableViewModel::Table() const
{
    return m_document.TableAtCaret();
}

const std::shared_ptr<rvf::StyleSheet>& TableViewModel::Sheet() const
{
    return m_document.Document().context().Sheet;
}

int TableViewModel::rowCount(const QModelIndex& parent) const
{
    const rvf::TRVTableItemInfo* table = Table();
    // The header row is not a model row; a table of one row, or no table, gives 0 rows.
    return parent.isValid() || !table ? 0 : std::max(0, table->RowCount() - 1);
}

int TableViewModel::columnCount(const QModelIndex& parent) const
{
    const rvf::TRVTableItemInfo* table = Table();
    return parent.isValid() || !table ? 0 : table->ColCount();
}

const rvf::TRVTableCellData* TableViewModel::Cell(const QModelIndex& index) const
{
    const rvf::TRVTableItemInfo* table = Table();
    // The +1 skips the header row; a position that is out of range or has no cell gives nullptr.
    if (!table || !index.isValid() || index.row() + 1 >= table->RowCount() || index.column() >= table->ColCount()
        || !table->hasCell(index.row() + 1, index.column()))
        return nullptr;
    return &table->Cell(index.row() + 1, index.column());
}

namespace {

QVariant CellColor(const rvf::TRVTableCellData& cell)
{
    // No colour of its own returns nothing, so the view draws its default background.
    if (cell.Color == rvf::clNone)
        return {};
    // The button face is mapped to the current palette's button colour rather than to a fixed
    // value.
    if (cell.Color == clBtnFace)
        return QApplication::palette().color(QPalette::Button);
    return WindowsColor(cell.Color);
}

bool Centered(int column)
{
    // Category, question and answer are left-aligned; every other column is centred.
    return column != tvcCategory && column != tvcQuestion && column != tvcAnswer;
}

} // namespace

QVariant TableViewModel::data(const QModelIndex& index, int role) const
{
    const rvf::TRVTableCellData* cell = Cell(index);
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole: return cell->plainText();
    case Qt::BackgroundRole: return CellColor(*cell);
    case Qt::FontRole: return m_font;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (Centered(index.column()) ? Qt::AlignHCenter : Qt::AlignLeft));
    default: return {};
    }
}

QVariant TableViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const rvf::TRVTableItemInfo* table = Table();
    if (orientation != Qt::Horizontal || !table || table->RowCount() == 0 || section < 0 || section >= table->ColCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: return table->hasCell(0, section) ? table->cellText(0, section) : QString();
    case Qt::FontRole: return m_font;
    default: return QAbstractTableModel::headerData(section, orientation, role);
    }
}

int TableViewModel::PairOfRow(int row) const
{
    // A row outside the map shows no pair, giving 0.
    return row >= 0 && size_t(row) < m_pairOfRow.size() ? m_pairOfRow[size_t(row)] : 0;
}

int TableViewModel::RowOfPair(int pairNo) const
{
    return pairNo >= 0 && size_t(pairNo) < m_rowOfPair.size() ? m_rowOfPair[size_t(pairNo)] : -1;
}

void TableViewModel::Rebuild(const std::function<void()>& build)
{
    beginResetModel();
    // The build runs between begin and end of the reset, so views do not read the table while it
    // is half built.
    build();
    FindPairs();
    RefreshFont();
    endResetModel();
}

void TableViewModel::RefreshFont()
{
    const rvf::StyleSheet& sheet = m_document.Document().styleSheet();
    // The font of the first text style is used, or the application font when the sheet has none;
    // headerDataChanged then lets the header take the new font.
    m_font = sheet.TextStyles.empty() ? QApplication::font() : richview::charFormatOf(sheet.TextStyles[0]).font();
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TableViewModel::FindPairs()
{
    m_pairOfRow.assign(size_t(rowCount()), 0);
    // Sized for pair numbers up to the row count; a larger pair number grows it below. When two
    // rows show the same pair, the later row wins.
    m_rowOfPair.assign(size_t(rowCount()) + 1, -1);
    const rvf::TRVTableItemInfo* table = Table();
    for (int row = 0; row < rowCount(); ++row) {
        // A pair cell whose text is not a number parses as 0 and is mapped to no row.
        const int pairNo = table->cellText(row + 1, tvcPair).toInt();
        m_pairOfRow[size_t(row)] = pairNo;
        if (pairNo <= 0)
            continue;
        if (size_t(pairNo) >= m_rowOfPair.size())
            m_rowOfPair.resize(size_t(pairNo) + 1, -1);
        m_rowOfPair[size_t(pairNo)] = row;
    }
}
