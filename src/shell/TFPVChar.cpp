/*
 * Shows an always-on-top grid of 8-bit code-page characters; a click, Enter or Space on a cell
 * puts that character on the clipboard and pastes it with Ctrl+V into the first visible window
 * among FQuestion, FGlossary and FEditor. The widgets are built by the first FormShow. Every
 * FormShow then refills all cells through GridCharacter and sizes the grid and the window from
 * CharGridGeometry. The check box stores ShowAllCharacters and calls FormShow again, so the grid
 * switches between 128 and 256 cells. A font name that FormShow was given once is kept in
 * m_fontName for later refills.
 */
#include "shell/TFPVChar.h"

#include "platform/gui/DialogOwner.h"

#include "platform/CodePage.h"
#include "platform/gui/SendKeys.h"
#include "shell/ProgramWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Each row holds 16 consecutive codes, so the cell at row r, column c shows code FirstCode + c +
// 16 * r.
constexpr int Columns = 16;

} // namespace

TCharGridGeometry CharGridGeometry(bool showAll, qreal dotsPerInch)
{
    // Above 107 dots per inch the cells are 25 pixels instead of 20. For example, 96 dpi with
    // showAll false gives 8 rows starting at code 128, 20-pixel cells, a 171-pixel grid and a
    // 328-pixel window.
    const bool large = dotsPerInch > 107;
    if (showAll)
        return large ? TCharGridGeometry{16, 0, 632, 424, 25} : TCharGridGeometry{16, 0, 506, 339, 20};
    return large ? TCharGridGeometry{8, 128, 410, 213, 25} : TCharGridGeometry{8, 128, 328, 171, 20};
}

QString GridCharacter(int code)
{
    // A code outside one byte gives an empty string, and StringGrid1MouseUp ignores a cell with
    // empty text.
    if (code < 0 || code > 255)
        return {};
    // The int is narrowed to a single byte and decoded as a one-byte sequence of the platform code
    // page.
    const char byte = char(code);
    const QString character = platform::decode(QByteArrayView(&byte, 1));
    // Undefined codes decode to the control character of the same value.
    return character.size() == 1 && character[0].category() == QChar::Other_Control ? QString() : character;
}

// The constructor creates no child widgets, so they stay null until the first FormShow.
TFPVChar::TFPVChar(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FPVChar"));
    setWindowTitle(QStringLiteral("Quorvane Character Inserter"));
}

// Made at the first showing: most runs never show the inserter, and start-up
// should not pay for it.
void TFPVChar::BuildWindow()
{
    Memo1 = new QPlainTextEdit(this);
    StringGrid1 = new QTableWidget(this);
    CBShowAllChar = new QCheckBox(QStringLiteral("Show All 256 Characters"), this);
    Memo1->setReadOnly(true);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The memo never takes focus, which leaves the keyboard with the grid, whose insert keys work
    // only while the grid has focus.
    Memo1->setFocusPolicy(Qt::NoFocus);
    StringGrid1->setColumnCount(Columns);
    for (QHeaderView* header : {StringGrid1->horizontalHeader(), StringGrid1->verticalHeader()}) {
        header->hide();
        // With the headers hidden and a minimum section size of zero, the row heights and column
        // widths set in FormShow can go down to CellSize.
        header->setMinimumSectionSize(0);
    }
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(StringGrid1, &QTableWidget::cellClicked, this, &TFPVChar::StringGrid1MouseUp);
    // From the keyboard: the arrows choose, Enter or Space inserts.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Each key runs the same handler as a mouse click, using the current cell.
        auto* insert = new QShortcut(QKeySequence(key), StringGrid1, nullptr, nullptr, Qt::WidgetShortcut);
        connect(insert, &QShortcut::activated, this,
            [this] { StringGrid1MouseUp(StringGrid1->currentRow(), StringGrid1->currentColumn()); });
    }
    connect(CBShowAllChar, &QCheckBox::clicked, this, &TFPVChar::CBShowAllCharClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addWidget(StringGrid1, 0, Qt::AlignHCenter);
    layout->addWidget(CBShowAllChar);
}

void TFPVChar::FormShow(const QString& gridFontName)
{
    // The first call builds the widgets; later calls reuse them and only refill them.
    if (!StringGrid1)
        BuildWindow();
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    // An empty name keeps the font that was remembered, so the refill started from the check box
    // keeps the glossary's font. Arial is used only when no name was ever given.
    if (!gridFontName.isEmpty())
        m_fontName = gridFontName;
    Memo1->setPlainText(QStringLiteral("Click the mouse in the location where you want the first character inserted. Then "
                                       "click in the grid on the desired character. Multiple characters can be inserted by "
                                       "continuing to click within the grid."));
    // screen() can be null before the window is placed; in that case 96 dpi is assumed, which
    // picks the smaller geometry.
    const TCharGridGeometry grid = CharGridGeometry(ShowAllCharacters, screen() ? screen()->logicalDotsPerInch() : 96);
    StringGrid1->setRowCount(grid.Rows);
    QFont cellFont(m_fontName.isEmpty() ? QStringLiteral("Arial") : m_fontName);
    // The font is three fifths of the cell: 12 pixels for a 20-pixel cell, 15 pixels for a
    // 25-pixel cell.
    cellFont.setPixelSize(grid.CellSize * 3 / 5);
    StringGrid1->setFont(cellFont);
    for (int row = 0; row < grid.Rows; ++row) {
        StringGrid1->setRowHeight(row, grid.CellSize);
        for (int column = 0; column < Columns; ++column) {
            // Each refill creates a new item for every cell. In the 256-character grid, row 2,
            // column 1 gets code 0 + 1 + 32 = 33.
            auto* cell = new QTableWidgetItem(GridCharacter(grid.FirstCode + column + Columns * row));
            cell->setTextAlignment(Qt::AlignCenter);
            StringGrid1->setItem(row, column, cell);
        }
    }
    for (int column = 0; column < Columns; ++column)
        StringGrid1->setColumnWidth(column, grid.CellSize);
    const int frame = 2 * StringGrid1->frameWidth();
    // The width is 16 cells plus the frame on both sides, for example 16 * 20 + frame. The height
    // comes directly from the geometry.
    StringGrid1->setFixedSize(Columns * grid.CellSize + frame, grid.GridHeight);
    adjustSize();
    // The height is fixed after adjustSize, so the width follows the layout while the height
    // follows the geometry.
    setFixedHeight(grid.WindowHeight);
    platform::FitTitle(*this);
}

void TFPVChar::StringGrid1MouseUp(int row, int column)
{
    // A null cell or an empty cell (a control code or an undefined code) inserts nothing.
    const QTableWidgetItem* cell = StringGrid1 ? StringGrid1->item(row, column) : nullptr;
    if (!cell || cell->text().isEmpty())
        return;
    // The character goes to the clipboard first because the insertion is done by a paste.
    QGuiApplication::clipboard()->setText(cell->text());
    QWidget* window = nullptr;
    // The order of the names sets the priority. If none of these windows is visible, the character
    // stays only on the clipboard.
    for (const QStringView name : {u"FQuestion", u"FGlossary", u"FEditor"}) {
        if (ProgramWindowVisible(name)) {
            window = ProgramWindow(name);
            break;
        }
    }
    if (!window)
        return;
    // The paste goes where the learner last clicked in that window.
    QWidget* box = window->focusWidget() ? window->focusWidget() : window;
    // The window is activated before the focus is set, so that the simulated Ctrl+V goes to box.
    window->activateWindow();
    box->setFocus();
    platform::SendKeys(box, u"^v");
}

void TFPVChar::CBShowAllCharClick()
{
    // The state is stored before FormShow so that the refill uses the new row count and first
    // code.
    ShowAllCharacters = CBShowAllChar->isChecked();
    FormShow();
}
