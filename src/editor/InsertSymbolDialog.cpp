/*
 * Shows a combo box of fixed character ranges above a 16-column grid. Choosing a range refills the
 * grid through ShowBlock. Insert or a double-click accepts the dialog, after which chosen() reads
 * the current cell's text.
 */
#include "editor/InsertSymbolDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct TSymbolBlock {
    const char* name;
    char16_t first;
    char16_t last;
};

// Ranges are inclusive at both ends, and all lie within 16-bit code units, so one QChar holds each
// character.
const TSymbolBlock SymbolBlocks[] = {
    {"Latin-1 Supplement", 0x00A0, 0x00FF},
    {"Latin Extended-A", 0x0100, 0x017F},
    {"Greek", 0x0386, 0x03CE},
    {"Cyrillic", 0x0400, 0x045F},
    {"Punctuation", 0x2010, 0x205E},
    {"Currency", 0x20A0, 0x20BF},
    {"Letterlike Symbols", 0x2100, 0x214F},
    {"Arrows", 0x2190, 0x21FF},
    {"Mathematical Operators", 0x2200, 0x22FF},
    {"Geometric Shapes", 0x25A0, 0x25FF},
};

constexpr int GridColumns = 16;

} // namespace

InsertSymbolDialog::InsertSymbolDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InsertSymbolDialog"));
    setWindowTitle(QStringLiteral("Insert Symbol"));
    auto* column = new QVBoxLayout(this);
    Blocks = new QComboBox(this);
    for (const TSymbolBlock& block : SymbolBlocks)
        Blocks->addItem(QString::fromLatin1(block.name));
    column->addWidget(Blocks);
    Grid = new QTableWidget(this);
    Grid->setColumnCount(GridColumns);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont larger = Grid->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    Grid->setFont(larger);
    column->addWidget(Grid, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Insert"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts with the clicked cell already current, so chosen() returns that cell.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(Blocks, &QComboBox::currentIndexChanged, this, &InsertSymbolDialog::ShowBlock);
    ShowBlock(0);
    resize(520, 360);
}

void InsertSymbolDialog::ShowBlock(int index)
{
    // The clamp keeps the index in range when the combo reports -1, as it does when it has no
    // current item.
    const TSymbolBlock& block = SymbolBlocks[std::clamp(index, 0, int(std::size(SymbolBlocks)) - 1)];
    const int count = block.last - block.first + 1;
    Grid->clearContents();
    // Rows round up. Greek, 0x0386 to 0x03CE, is 73 characters, which gives 5 rows with 9 in the
    // last; its other cells have no item, so chosen() returns empty there.
    Grid->setRowCount((count + GridColumns - 1) / GridColumns);
    for (int i = 0; i < count; ++i) {
        auto* cell = new QTableWidgetItem(QString(QChar(char16_t(block.first + i))));
        cell->setTextAlignment(Qt::AlignCenter);
        // Four hex digits, zero-padded and upper-cased, for example U+00A0.
        cell->setToolTip(QStringLiteral("U+%1").arg(block.first + i, 4, 16, QLatin1Char('0')).toUpper());
        Grid->setItem(i / GridColumns, i % GridColumns, cell);
    }
    // Selecting the first cell lets Insert work without a click.
    Grid->setCurrentCell(0, 0);
}

QString InsertSymbolDialog::chosen() const
{
    const QTableWidgetItem* cell = Grid->currentItem();
    return cell ? cell->text() : QString();
}
