/*
 * Holds the table view's document, model, delegate and grid, with controls for font size, one line
 * per pair and sorting. Rebuild copies the deck into the document and records the session state it
 * showed. Refresh rebuilds only when the deck is flagged stale, a reload is asked for, or that
 * state has changed, then sorts again and selects a pair. Font-size and one-line changes lay the
 * grid out again without rebuilding. Sort records the table, column and direction it last sorted,
 * so SortAgainAndSelect can skip repeating the same sort.
 */
#include "editor/TableViewPage.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "editor/EditorState.h"
#include "editor/EditorWidgets.h"
#include "editor/TableViewCopy.h"
#include "editor/TableViewGrid.h"
#include "editor/TableViewModel.h"
#include "settings/TFSorter.h"
#include "shell/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A sort replaces the whole table; one step back is kept.
constexpr int TableViewUndoSteps = 1;

} // namespace

TableViewPage::TableViewPage(QWidget* parent)
    : QWidget(parent)
    , Document(rvf::StyleSheet::makeDefault())
{
    setObjectName(QStringLiteral("TableViewPage"));
    Document.SetUndoLimit(TableViewUndoSteps);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* controls = new QHBoxLayout;
    SETableFont = Named(new QSpinBox(this), "SETableFont");
    // Sizes from 6 to 16, starting at 10.
    SETableFont->setRange(6, 16);
    SETableFont->setValue(10);
    auto* fontLabel = new QLabel(QStringLiteral("Font si&ze"), this);
    fontLabel->setBuddy(SETableFont);
    CBOneLineTable = Named(new QCheckBox(QStringLiteral("One line &per pair"), this), "CBOneLineTable");
    BBSort = NewButton(this, "BBSort", QStringLiteral("Sor&t Pairs..."));
    controls->addWidget(fontLabel);
    controls->addWidget(SETableFont);
    controls->addSpacing(12);
    controls->addWidget(CBOneLineTable);
    controls->addStretch(1);
    controls->addWidget(BBSort);
    page->addLayout(controls);
    RichViewEdit1 = Named(new TableViewGrid(this), "RichViewEdit1");
    Model = new TableViewModel(Document, this);
    // The delegate takes the model's sheet when built, so the model must exist first.
    Delegate = new RichCellDelegate(*Model, this);
    RichViewEdit1->setModel(Model);
    RichViewEdit1->SetDelegate(Delegate);
    page->addWidget(RichViewEdit1, 1);
}

TableViewPage::~TableViewPage()
{
    // The grid and the model read the document: they go before it does.
    delete RichViewEdit1;
    // The delegate holds a reference to the model, so it is deleted first.
    delete Delegate;
    delete Model;
}

TableViewPage::TShownState TableViewPage::SessionState()
{
    const TDeckSession& deck = Deck();
    const TDeckSetUp& setUp = SetUp();
    // One entry per pair number plus slot 0, matching vectors indexed by pair; a negative count is
    // treated as 0.
    const size_t pairs = size_t(std::max(deck.PairCount, 0)) + 1;
    const auto firstPairs = [pairs](const std::vector<int>& values) {
        // Only the first pairs entries are compared, so values beyond the pair count never force a
        // rebuild.
        return std::vector<int>(values.begin(), values.begin() + std::ptrdiff_t(std::min(pairs, values.size())));
    };
    return {setUp.QAMode, setUp.DefaultBiDirQ, setUp.DefaultBiDirA, firstPairs(deck.LeitnerBox), firstPairs(deck.PairStatus)};
}

void TableViewPage::Rebuild()
{
    TDeckSession& deck = Deck();
    deck.TableViewStale = false;
    EditorState().TableViewReload = false;
    // Flags are cleared and the shown state recorded before the build, which reads the same
    // session.
    m_shown = SessionState();
    Model->Rebuild([this] { BuildTableViewCopy(Document, SETableFont->value()); });
    // Documents made from the old cells are dropped.
    Delegate->Invalidate();
    // A new table has never been sorted, so the next SortAgainAndSelect sorts it again if a sort
    // is in force.
    m_sortedTable = nullptr;
    m_rowHeight = TableViewRowHeight(SETableFont->value(), false);
    RichViewEdit1->SetRowLayout(m_rowHeight, CBOneLineTable->isChecked());
}

void TableViewPage::Refresh(int pairNo)
{
    const WaitCursor busy;
    // A busy cursor is shown while any rebuild and sort run.
    if (Deck().TableViewStale || EditorState().TableViewReload || SessionState() != m_shown)
        Rebuild();
    SortAgainAndSelect(pairNo);
}

void TableViewPage::Forget()
{
    Model->Rebuild([this] { Document.Clear(); });
    Delegate->Invalidate();
    m_sortedTable = nullptr;
}

void TableViewPage::SortAgainAndSelect(int pairNo)
{
    // An unchanged table sorted the same way stays as it is: the sort keeps
    // the order of equal rows.
    const bool sortedSo = m_sortedTable == Document.TableAtCaret() && m_sortedColumn == SortColumn && m_sortedAscending;
    if (TableSorted && !sortedSo)
        Sort(SortColumn, true);
    // RowOfPair gives -1 for a pair no row shows, which clears the selection.
    RichViewEdit1->SelectRow(Model->RowOfPair(pairNo));
}

bool TableViewPage::Sort(int column, bool ascending)
{
    // Only a result of 1 from SortTable records the sort.
    if (SortTable(Document, column, ascending, true, true, false) != 1)
        return false;
    m_sortedTable = Document.TableAtCaret();
    m_sortedColumn = column;
    m_sortedAscending = ascending;
    return true;
}

void TableViewPage::ChangeFontSize(int size, int pairNo)
{
    // Only the style sheet changes; the cells are not rebuilt.
    SetTableViewFontSize(Document.Document().styleSheet(), size);
    Model->RefreshFont();
    Delegate->Invalidate();
    m_rowHeight = TableViewRowHeight(size, true);
    // Widths are set before the row layout, since SetRowLayout measures rows at the current
    // widths.
    RichViewEdit1->ApplyWidths();
    RichViewEdit1->SetRowLayout(m_rowHeight, CBOneLineTable->isChecked());
    RichViewEdit1->viewport()->update();
    SortAgainAndSelect(pairNo);
}

void TableViewPage::ApplyOneLine(bool on, int pairNo)
{
    RichViewEdit1->SetRowLayout(m_rowHeight, on);
    SortAgainAndSelect(pairNo);
}

QStringList TableViewPage::ColumnNames() const
{
    const rvf::TRVTableItemInfo* table = Document.TableAtCaret();
    // No table at the caret gives an empty list.
    return table ? SortColumnNames(*table) : QStringList();
}
