#pragma once

#include <QCache>
#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>
#include <vector>

class QTextDocument;
class TableViewModel;
namespace richview {
class TextDocumentBridge;
}

// Draws the question and answer cells of the table view as rich text. Each
// cell is turned into a text document only when it is first drawn, and kept
// for a while by pair and column, so that scrolling and sorting reuse it.
class RichCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RichCellDelegate(TableViewModel& model, QObject* parent = nullptr);
    ~RichCellDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static bool IsRich(int column);
    // Forgets every document made, after a rebuild or a change of the styles.
    void Invalidate();
    int CachedDocuments() const { return m_documents.size(); }

private:
    QTextDocument* DocumentOf(const QModelIndex& index, int width) const;

    TableViewModel& m_model;
    mutable std::unique_ptr<richview::TextDocumentBridge> m_bridge;
    mutable QCache<quint64, QTextDocument> m_documents;
};

// The table view's grid: whole rows are selected; a row is one line high, or,
// with one line per pair off, as high as its content, measured as rows come
// into sight. A click or Enter, and a double click or F2, are passed on with
// the row and column of the model.
class TableViewGrid : public QTableView {
    Q_OBJECT
public:
    explicit TableViewGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void SetDelegate(RichCellDelegate* delegate);
    // The least row height and whether each row is one line high.
    void SetRowLayout(int rowHeight, bool oneLine);
    bool OneLine() const { return m_oneLine; }
    // Column widths for the present width; rows measured again.
    void ApplyWidths();
    // Selects the row, and scrolls it into view unless told not to; none for -1.
    void SelectRow(int row, bool scroll = true);
    // Measures the rows in sight (one line per pair off).
    void FitVisibleRows();

signals:
    void CellClicked(int row, int column, Qt::KeyboardModifiers modifiers);
    void CellDoubleClicked(int row, int column);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Every row back to the least height; measured afresh when seen.
    void ForgetRowHeights();
    QFont TableFont() const;
    int LineHeight() const;
    int RowContentHeight(int row) const;

    RichCellDelegate* m_delegate = nullptr;
    int m_rowHeight = 14;
    bool m_oneLine = true;
    bool m_fitting = false;
    bool m_releaseEndsDoubleClick = false;
    std::vector<bool> m_measured;
    std::vector<int> m_resized;
};
