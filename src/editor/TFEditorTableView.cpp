// The editor's table view page: refreshing it, its font and one-line
// switches, sorting it, and clicks on its rows.
#include "editor/TFEditor.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "editor/EditorPanel.h"
#include "editor/EditorState.h"
#include "editor/TableViewCopy.h"
#include "editor/TableViewGrid.h"
#include "editor/TableViewModel.h"
#include "editor/TableViewPage.h"
#include "platform/Prompt.h"
#include "settings/TFSorter.h"
#include "shell/ModalResult.h"
#include "shell/WaitCursor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Answers the table view page's controls and grid clicks by refreshing, resizing, sorting or
// moving through the deck session. Clicks arrive from the grid as a row and a column. The model
// turns the row into a pair number. A single click moves the editor to that pair through the
// go-to-pair box. A double click in Leitner mode moves the pair to a box number the user types.
// Most handlers act only while a deck is open, and the font and one-line handlers do nothing while
// editor resizing is blocked.
const QString LeitnerBoxCaption = QStringLiteral("Move Pair to Different Leitner Box");

// The page a shift-click on a column opens, or -1 to stay.
int PageOfColumn(int column)
{
    // Four columns each map to one editor page; every other column gives -1, so a shift-click on
    // it only moves to the pair.
    switch (column) {
    case tvcFiles: return epFiles;
    case tvcNotes: return epHints;
    case tvcCategory: return epQuestion;
    case tvcQuestion: return epAnswer;
    default: return -1;
    }
}

} // namespace

// Single clicks reach RichViewEdit1RVMouseUp and double clicks reach RichViewEdit1RVMouseDown;
// calling this twice would connect each signal twice.
void TFEditor::ConnectTableView()
{
    connect(TableView->SETableFont, &QSpinBox::valueChanged, this, &TFEditor::SETableFontChange);
    connect(TableView->BBSort, &QPushButton::clicked, this, &TFEditor::BBSortClick);
    connect(TableView->RichViewEdit1, &TableViewGrid::CellClicked, this, &TFEditor::RichViewEdit1RVMouseUp);
    connect(TableView->RichViewEdit1, &TableViewGrid::CellDoubleClicked, this, &TFEditor::RichViewEdit1RVMouseDown);
}

// Rebuilds the grid around the editor's current pair, only while a deck is open; the Leitner box
// handler below also calls it after changing a box.
void TFEditor::BBUpdateGridClick()
{
    if (Deck().DeckOpen)
        TableView->Refresh(Deck().CurrentPairNo);
}

void TFEditor::SETableFontChange()
{
    // While EditorResizeBlocked is set, the new size is ignored here even though the spin box
    // already shows it.
    if (!EditorState().EditorResizeBlocked)
        TableView->ChangeFontSize(TableView->SETableFont->value(), Deck().CurrentPairNo);
}

void TFEditor::ApplyOneLineTable()
{
    if (!EditorState().EditorResizeBlocked)
        TableView->ApplyOneLine(TableView->CBOneLineTable->isChecked(), Deck().CurrentPairNo);
}

void TFEditor::BBSortClick()
{
    // The sorter dialog is given the current column names to offer.
    const platform::DialogResult answer
        = platform::prompt().dialog({SorterDialog, {{SorterColumnsArg, TableView->ColumnNames()}}});
    // Cancel, or a deck closed while the dialog was up, leaves the grid order and the sort fields
    // unchanged.
    if (answer.code != mrOk || !Deck().DeckOpen)
        return;
    // The chosen column is recorded on the page before sorting.
    TableView->TableSorted = true;
    TableView->SortColumn = answer.values.value(SortColumnValue).toInt();
    const WaitCursor busy;
    // A direction value of 1, which is also the default when the dialog returns none, passes true;
    // any other value passes false.
    TableView->Sort(TableView->SortColumn, answer.values.value(SortDirectionValue, 1).toInt() == 1);
    // The view stays where it was; the editor's pair keeps its mark.
    TableView->RichViewEdit1->SelectRow(TableView->Model->RowOfPair(Deck().CurrentPairNo), false);
}

void TFEditor::RichViewEdit1RVMouseUp(int row, int column, Qt::KeyboardModifiers modifiers)
{
    // PairOfRow gives a number below 1 for rows with no pair, and those clicks are ignored.
    const int pairNo = TableView->Model->PairOfRow(row);
    if (pairNo < 1)
        return;
    // The move goes through the go-to-pair box and its button handler; the box is emptied
    // afterwards so it does not keep the number.
    TPanel1->EGoToPair->setText(QString::number(pairNo));
    BBGoToPairClick();
    TPanel1->EGoToPair->clear();
    const int page = PageOfColumn(column);
    // The jump to the pair always happens; the page switch needs Shift, a mapped column and an
    // open deck as well.
    if ((modifiers & Qt::ShiftModifier) && page >= 0 && Deck().DeckOpen)
        SetPageIndex(page);
}

void TFEditor::RichViewEdit1RVMouseDown(int row, int column)
{
    TDeckSession& deck = Deck();
    const int pairNo = TableView->Model->PairOfRow(row);
    // Only a double click on the Leitner box column in Leitner mode, on a row with a pair, opens
    // the prompt.
    if (SetUp().QAMode != qmLeitner || column != tvcLeitnerBox || pairNo < 1)
        return;
    platform::InputRequest request;
    request.caption = LeitnerBoxCaption;
    request.label = QStringLiteral("Enter the number of the Leitner box to which you want to move Pair #")
        + QString::number(pairNo) + QStringLiteral(" and click OK. Click Cancel to ")
        + QStringLiteral("leave the pair in its current Leitner box.");
    const std::optional<QString> typed = platform::prompt().input(request);
    // The deck is checked again after the prompt, because it may have closed meanwhile; LeitnerBox
    // is indexed directly by pair number, so pairNo must be below its size.
    if (!typed || !deck.DeckOpen || size_t(pairNo) >= deck.LeitnerBox.size())
        return;
    const TLeitnerBoxBounds bounds = LeitnerBoxBounds();
    int box = 0;
    // CheckLeitnerBoxInput parses into box and checks it against bounds; any other result shows
    // the allowed range and changes nothing.
    if (CheckLeitnerBoxInput(*typed, bounds, box) != lbcValid) {
        platform::showMessage(LeitnerBoxCaption,
            QStringLiteral("You must enter an integer value between ") + QString::number(bounds.Lowest) + QStringLiteral(" and ")
                + QString::number(bounds.Highest),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        return;
    }
    // The new box is stored, the table is flagged stale and the grid is rebuilt at once, so the
    // Leitner column shows the move.
    deck.LeitnerBox[size_t(pairNo)] = box;
    deck.TableViewStale = true;
    BBUpdateGridClick();
}
