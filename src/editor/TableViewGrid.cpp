/*
 * Shows the table view model in a QTableView. RichCellDelegate draws question and answer cells as
 * rich text, using QTextDocuments made from the model's cells through the bridge and cached by
 * pair and column; every other column uses the standard delegate. TableViewGrid sets fixed column
 * widths from TableViewColumnWidths. With one line per pair off, it grows rows lazily:
 * FitVisibleRows measures only the rows in sight, recording them in m_measured and m_resized, and
 * ForgetRowHeights undoes that. Scrolling, resizing, selecting, model resets and layout changes
 * all lead to fresh measuring, and mouse and key events are re-emitted as CellClicked and
 * CellDoubleClicked.
 */
#include "editor/TableViewGrid.h"

#include "editor/TableViewCopy.h"
#include "editor/TableViewModel.h"
#include "richview/TextDocumentBridge.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Text documents kept for drawing: several screens' worth of cells.
constexpr int KeptDocuments = 1000;
// Room between a rich cell's border and its text.
constexpr int CellPadding = 1;

quint64 DocumentKey(int pairNo, int row, int column)
{
    // A row showing a pair is keyed by its pair number, so a sorted row finds its document again;
    // a row with no pair is keyed by its row with bit 31 set. The column takes the low 8 bits,
    // e.g. pair 12 column 5 gives 12<<8|5 = 3077.
    const quint64 owner = pairNo > 0 ? quint64(pairNo) : (quint64(1) << 31) | quint64(row);
    return owner << 8 | quint64(column);
}

} // namespace

RichCellDelegate::RichCellDelegate(TableViewModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_documents(KeptDocuments)
{
    Invalidate();
}

RichCellDelegate::~RichCellDelegate() = default;

bool RichCellDelegate::IsRich(int column)
{
    return column == tvcQuestion || column == tvcAnswer;
}

void RichCellDelegate::Invalidate()
{
    m_documents.clear();
    // The sheet may have changed, so the bridge is made afresh, and documents built through the
    // old one are dropped with the cache.
    m_bridge = std::make_unique<richview::TextDocumentBridge>(m_model.Sheet());
}

QTextDocument* RichCellDelegate::DocumentOf(const QModelIndex& index, int width) const
{
    const quint64 key = DocumentKey(m_model.PairOfRow(index.row()), index.row(), index.column());
    // The cache keeps ownership of what it returns, and a later insert may delete it, so the
    // pointer is used only within this paint or size request.
    QTextDocument* document = m_documents.object(key);
    if (!document) {
        const rvf::TRVTableCellData* cell = m_model.Cell(index);
        if (!cell)
            return nullptr;
        document = new QTextDocument;
        document->setUndoRedoEnabled(false);
        document->setDocumentMargin(CellPadding);
        // A cell is converted only on a cache miss; width is handled below, so resizing a column
        // re-lays out the text without converting it again.
        m_bridge->show(*cell, *document);
        m_documents.insert(key, document);
    }
    // At least 1 pixel, after taking CellPadding off each side.
    const qreal textWidth = std::max(1, width - 2 * CellPadding);
    if (document->textWidth() != textWidth)
        document->setTextWidth(textWidth);
    return document;
}

void RichCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!IsRich(index.column())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Clearing the text lets the style draw background, selection and focus as for any cell,
    // without plain text underneath the rich text.
    cell.text.clear();
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    QTextDocument* document = DocumentOf(index, cell.rect.width());
    if (!document)
        return;
    painter->save();
    painter->setClipRect(cell.rect);
    painter->translate(cell.rect.topLeft() + QPoint(CellPadding, 0));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = cell.palette;
    if (cell.state & QStyle::State_Selected)
        context.palette.setColor(QPalette::Text, cell.palette.color(QPalette::HighlightedText));
    context.clip = QRectF(0, 0, cell.rect.width(), cell.rect.height());
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

QSize RichCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!IsRich(index.column()))
        return QStyledItemDelegate::sizeHint(option, index);
    const QTextDocument* document = DocumentOf(index, option.rect.width());
    if (!document)
        return {};
    // The height of the document laid out at the column's width, rounded up; the width is passed
    // through unchanged.
    return {option.rect.width(), int(std::ceil(document->size().height()))};
}

TableViewGrid::TableViewGrid(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(true);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // A minimum of 1 keeps the header from raising narrow column widths or small row heights to
    // its own default minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // Scrolling brings unmeasured rows into sight, so they are measured as they appear.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TableViewGrid::FitVisibleRows);
}

void TableViewGrid::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    const auto afresh = [this] {
        // One flag per model row; this needs a non-null model, since rowCount is called on it.
        m_measured.assign(size_t(this->model()->rowCount()), false);
        m_resized.clear();
    };
    // A reset brings a new table, so flags are sized afresh and the widths are set again for its
    // column count.
    connect(model, &QAbstractItemModel::modelReset, this, [this, afresh] {
        afresh();
        ApplyWidths();
    });
    // Sorted rows move to other places: what was measured belongs to another row now.
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
        ForgetRowHeights();
        FitVisibleRows();
    });
    afresh();
}

void TableViewGrid::SetDelegate(RichCellDelegate* delegate)
{
    m_delegate = delegate;
    setItemDelegate(delegate);
}

QFont TableViewGrid::TableFont() const
{
    const QVariant font = model() ? model()->headerData(0, Qt::Horizontal, Qt::FontRole) : QVariant();
    // The model's header font follows the document's first text style; without a model the
    // widget's own font is used.
    return font.isValid() ? font.value<QFont>() : this->font();
}

int TableViewGrid::LineHeight() const
{
    return QFontMetrics(TableFont()).height() + 2 * CellPadding;
}

void TableViewGrid::SetRowLayout(int rowHeight, bool oneLine)
{
    // Never less than one line of the table font plus padding, whatever height the page asks for.
    m_rowHeight = std::max(rowHeight, LineHeight());
    m_oneLine = oneLine;
    // One line per pair fixes the row height; otherwise the user may drag rows.
    verticalHeader()->setSectionResizeMode(oneLine ? QHeaderView::Fixed : QHeaderView::Interactive);
    // Runs before the default size is set, and resizes the resized rows to the new m_rowHeight.
    ForgetRowHeights();
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    FitVisibleRows();
}

void TableViewGrid::ForgetRowHeights()
{
    QHeaderView* rows = verticalHeader();
    for (const int row : m_resized) {
        // Rows past the current count are skipped, since the model may have shrunk.
        if (row < rows->count())
            rows->resizeSection(row, m_rowHeight);
    }
    m_resized.clear();
    m_measured.assign(m_measured.size(), false);
}

void TableViewGrid::ApplyWidths()
{
    if (!model())
        return;
    const std::vector<int> widths = TableViewColumnWidths(
        viewport()->width(), model()->columnCount() == LeitnerTableViewColumnCount, QFontMetrics(TableFont()));
    bool changed = false;
    for (int column = 0; column < model()->columnCount() && size_t(column) < widths.size(); ++column) {
        if (columnWidth(column) != widths[size_t(column)]) {
            setColumnWidth(column, widths[size_t(column)]);
            changed = true;
        }
    }
    // Wrapped text height depends on width, so rows are measured again, but only when a width
    // actually changed and rows follow their content.
    if (changed && !m_oneLine) {
        ForgetRowHeights();
        FitVisibleRows();
    }
}

int TableViewGrid::RowContentHeight(int row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Starting from m_rowHeight means a measured row never falls below the least height.
    int height = m_rowHeight;
    for (int column = 0; column < model()->columnCount(); ++column) {
        option.rect = QRect(0, 0, columnWidth(column), m_rowHeight);
        height = std::max(height, m_delegate->sizeHint(option, model()->index(row, column)).height());
    }
    return height;
}

void TableViewGrid::FitVisibleRows()
{
    // m_fitting stops re-entry: resizing sections can move the scroll bar, whose valueChanged
    // signal calls back here.
    if (m_oneLine || !model() || !m_delegate || m_fitting)
        return;
    m_fitting = true;
    QHeaderView* rows = verticalHeader();
    m_measured.resize(size_t(model()->rowCount()), false);
    // Rows only grow when measured, so the rows in sight are settled once a
    // pass changes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        const int first = rowAt(0);
        // rowAt returns -1 when no row lies under the viewport's top, as in an empty model.
        if (first < 0)
            break;
        int last = rowAt(viewport()->height() - 1);
        if (last < 0)
            last = model()->rowCount() - 1;
        for (int row = first; row <= last; ++row) {
            if (m_measured[size_t(row)])
                continue;
            // Flagged before measuring, so each row is measured once until the flags are cleared;
            // a row whose content matches its current size is left alone.
            m_measured[size_t(row)] = true;
            const int height = RowContentHeight(row);
            if (height != rows->sectionSize(row)) {
                rows->resizeSection(row, height);
                m_resized.push_back(row);
                changed = true;
            }
        }
    }
    m_fitting = false;
}

void TableViewGrid::SelectRow(int row, bool scroll)
{
    if (!model() || row < 0 || row >= model()->rowCount()) {
        clearSelection();
        return;
    }
    const bool autoScrolls = hasAutoScroll();
    // Autoscroll is off for the selection when scroll is false, so selecting does not pull the row
    // into view; the previous setting is restored after.
    setAutoScroll(scroll);
    selectRow(row);
    setAutoScroll(autoScrolls);
    if (scroll)
        scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
    // Scrolling or selecting may bring new rows into sight.
    FitVisibleRows();
}

void TableViewGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // The release that ends a double click is swallowed, so a double click gives one CellClicked
    // from its first release and then one CellDoubleClicked.
    if (std::exchange(m_releaseEndsDoubleClick, false) || event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        emit CellClicked(index.row(), index.column(), event->modifiers());
}

void TableViewGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    m_releaseEndsDoubleClick = true;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        emit CellDoubleClicked(index.row(), index.column());
}

void TableViewGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && current.isValid()) {
        // Enter acts as a click on the current cell, modifiers included, and is not passed to the
        // base class.
        emit CellClicked(current.row(), current.column(), event->modifiers());
        return;
    }
    // The keyboard's double click, as grids usually offer it.
    if (event->key() == Qt::Key_F2 && current.isValid()) {
        emit CellDoubleClicked(current.row(), current.column());
        return;
    }
    QTableView::keyPressEvent(event);
}

void TableViewGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Widths depend on the viewport's width; new rows may also come into sight.
    ApplyWidths();
    FitVisibleRows();
}
