/*
 * Shows and edits the print filter: two category lists, one of included and one of excluded
 * categories, and a grid of the pair types with their status. FormShow loads the grid from
 * PrintState().Filter and fills the lists only when the deck has changed. Every way of closing
 * passes through done, which writes the grid and both lists back to the filter. While the dialog
 * is open, the grid's status text is the only record of each type's choice, and rows are counted
 * from 1 throughout.
 */
#include "printing/TFFilterP.h"

#include "deck/DeckSession.h"
#include "printing/PrintState.h"
#include "settings/CategoryLists.h"
#include "settings/SettingsDialogs.h"
#include "shell/StatisticsGroups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString IncludedStatus = QStringLiteral("Included");

// The type grid: a click anywhere in a row, or Space on the current row, toggles it.
class TTypeGrid : public QTableWidget {
public:
    // One row for each filter type, with a status column and a description column.
    TTypeGrid(TFFilterP* dialog)
        : QTableWidget(FilterTypeCount, 2, dialog)
        , m_dialog(dialog)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space && currentRow() >= 0) {
            // The row is passed counted from 1, as the dialog counts rows.
            m_dialog->SGTypeScreenClick(currentRow() + 1);
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    TFFilterP* m_dialog;
};

} // namespace

// When no parent is given, the main window owns the dialog.
TFFilterP::TFFilterP(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow)
    , LBInclude(NewCategoryList("LBInclude", this))
    , LBExclude(NewCategoryList("LBExclude", this))
    , SGTypeScreen(new TTypeGrid(this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FFilterP"));
    setWindowTitle(QStringLiteral("Test Print Filter Settings"));
    setModal(true);

    const TCategoryListsLayout lists = LayOutCategoryLists(*this, LBInclude, LBExclude, QStringLiteral("< I&nclude"));
    BBExcludeCats = lists.BBExcludeCats;
    BBExcludeCats->setToolTip(QStringLiteral("Move selected categories to excluded status"));
    BBIncludeCats = lists.BBIncludeCats;
    BBIncludeCats->setToolTip(QStringLiteral("Move selected categories to included status"));

    SGTypeScreen->setObjectName(QStringLiteral("SGTypeScreen"));
    SGTypeScreen->setToolTip(QStringLiteral("Click on Status column to include or exclude pair types"));
    SGTypeScreen->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Type Description")});
    SGTypeScreen->verticalHeader()->hide();
    SGTypeScreen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGTypeScreen->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGTypeScreen->setSelectionMode(QAbstractItemView::SingleSelection);
    SGTypeScreen->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    SGTypeScreen->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    SGTypeScreen->setColumnWidth(0, 64);
    // Row r of the dialog is grid row r - 1; the status cell starts empty, which means excluded,
    // until FormShow sets it.
    for (int row = 1; row <= FilterTypeCount; ++row) {
        SGTypeScreen->setItem(row - 1, 0, new QTableWidgetItem);
        SGTypeScreen->setItem(row - 1, 1, new QTableWidgetItem(FilterTypeDescription(row)));
    }
    // Rows as high as a line of text, so that most of the 21 types show at once.
    SGTypeScreen->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    SGTypeScreen->setWordWrap(false);
    // Room for twelve rows, each a line of text plus six pixels.
    SGTypeScreen->setMinimumHeight((SGTypeScreen->fontMetrics().height() + 6) * 12);
    // A click in either column toggles the row's status.
    connect(SGTypeScreen, &QTableWidget::cellClicked, this, [this](int row, int) { SGTypeScreenClick(row + 1); });
    auto* typeButtons = new QVBoxLayout;
    BBIncludeTypes = AddButton(*this, *typeButtons, QStringLiteral("&Include All Types"), "BBIncludeTypes");
    BBExcludeTypes = AddButton(*this, *typeButtons, QStringLiteral("&Exclude All Types"), "BBExcludeTypes");
    typeButtons->addStretch(1);
    auto* types = new QHBoxLayout;
    types->addWidget(SGTypeScreen, 1);
    types->addLayout(typeButtons);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    BBClose = AddButton(*this, *closeRow, QStringLiteral("&Close"), "BBClose");
    BBClose->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists.Layout, 1);
    layout->addLayout(types, 2);
    layout->addLayout(closeRow);

    connect(BBExcludeCats, &QPushButton::clicked, this, &TFFilterP::BBExcludeCatsClick);
    connect(BBIncludeCats, &QPushButton::clicked, this, &TFFilterP::BBIncludeCatsClick);
    connect(BBIncludeTypes, &QPushButton::clicked, this, &TFFilterP::BBIncludeTypesClick);
    connect(BBExcludeTypes, &QPushButton::clicked, this, &TFFilterP::BBExcludeTypesClick);
    connect(BBClose, &QPushButton::clicked, this, &TFFilterP::BBCloseClick);
    setTabOrder(LBInclude, BBExcludeCats);
    setTabOrder(BBExcludeCats, BBIncludeCats);
    setTabOrder(BBIncludeCats, LBExclude);
    setTabOrder(LBExclude, SGTypeScreen);
    setTabOrder(SGTypeScreen, BBIncludeTypes);
    setTabOrder(BBIncludeTypes, BBExcludeTypes);
    setTabOrder(BBExcludeTypes, BBClose);
    ShowToolTipsWhileTipsEnabled(*this);
}

void TFFilterP::FormShow()
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    const QString deck = Deck().SourceFile.trimmed();
    // The lists are refilled when the deck's file differs, ignoring case and surrounding spaces,
    // or when none was listed yet. An empty deck name matches an empty m_listedDeck, so in that
    // case the lists are refilled every time. Otherwise the categories the user moved last time
    // stay where they were.
    if (QString::compare(deck, m_listedDeck, Qt::CaseInsensitive) != 0 || m_listedDeck.isEmpty()) {
        // A refill puts every category back on the included side.
        FillSorted(LBInclude, FilterCategoryNames());
        LBExclude->clear();
        m_listedDeck = deck;
    }
    const TPrintFilter& filter = PrintState().Filter;
    for (int row = 1; row <= FilterTypeCount; ++row)
        SetStatus(row, filter.Switch(row));
    // Space toggles the current row, so the first row is made current.
    SGTypeScreen->setCurrentCell(0, 0);
}

void TFFilterP::FormCloseQuery()
{
    std::array<bool, FilterTypeCount> types{};
    for (int row = 1; row <= FilterTypeCount; ++row)
        types[size_t(row - 1)] = Included(row);
    // The filter keeps each type's status from the grid and the texts of both lists.
    TakeFilterChoices(PrintState().Filter, types, ListTexts(LBInclude), ListTexts(LBExclude));
}

void TFFilterP::BBExcludeCatsClick()
{
    MoveSelected(LBInclude, LBExclude);
}

void TFFilterP::BBIncludeCatsClick()
{
    MoveSelected(LBExclude, LBInclude);
}

void TFFilterP::BBIncludeTypesClick()
{
    SetAllTypes(true);
}

void TFFilterP::BBExcludeTypesClick()
{
    SetAllTypes(false);
}

void TFFilterP::SGTypeScreenClick(int row)
{
    // Rows outside 1 to FilterTypeCount are ignored.
    if (row >= 1 && row <= FilterTypeCount)
        SetStatus(row, !Included(row));
}

void TFFilterP::BBCloseClick()
{
    accept();
}

void TFFilterP::done(int result)
{
    FormCloseQuery();
    // accept, reject and the window's close all end here, so the choices are written whichever way
    // the dialog closes.
    QDialog::done(result);
}

void TFFilterP::SetAllTypes(bool included)
{
    for (int row = 1; row <= FilterTypeCount; ++row)
        SetStatus(row, included);
}

void TFFilterP::SetStatus(int row, bool included)
{
    SGTypeScreen->item(row - 1, 0)->setText(included ? IncludedStatus : QString());
}

bool TFFilterP::Included(int row) const
{
    // Any text other than the included status counts as excluded.
    return SGTypeScreen->item(row - 1, 0)->text() == IncludedStatus;
}
