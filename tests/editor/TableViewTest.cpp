/*
 * Drives the editor's table view page, which shows one row per pair of the open deck through
 * TableViewModel, TableViewGrid and a rich document kept by TableViewPage. The TableView fixture
 * writes a deck, opens it in the editor and switches to the view. Its helpers read texts,
 * background colours, headers and the selected row from the model, and answer the sort dialog.
 * They also send real mouse events to the grid's viewport. The tests change deck data directly and
 * then set Deck().TableViewStale or call BBUpdateGridClick, because the view rebuilds only when
 * told the deck changed.
 */
#include "EditorFixture.h"

#include "deck/DeckSession.h"
#include "deck/Warnings.h"
#include "editor/TableViewCopy.h"
#include "editor/TableViewGrid.h"
#include "editor/TableViewModel.h"
#include "editor/TableViewPage.h"
#include "settings/TFSorter.h"
#include "shell/ModalResult.h"
#include "study/StudyColours.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>

namespace {

using platform::MsgAnswer;

// The editor on the table view page of a deck, with short ways to read what
// the view shows.
class TableView : public EditorFixture {
protected:
    TableView()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
    }

    TFEditor* showTable(const QString& name, const QByteArray& lines)
    {
        // edit may give no editor, so the page is switched only when one exists; callers assert on
        // the result.
        editor = edit(writeDeck(name, lines));
        if (editor)
            editor->SetPageIndex(epTableView);
        return editor;
    }
    // These accessors dereference editor, so a test must call showTable or set editor first.
    TableViewPage& page() const { return *editor->TableView; }
    TableViewModel& model() const { return *editor->TableView->Model; }
    TableViewGrid& grid() const { return *editor->TableView->RichViewEdit1; }

    QString text(int row, int column) const { return model().data(model().index(row, column)).toString(); }
    QColor color(int row, int column) const
    {
        // A cell with no background gives an invalid QColor, which the tests use to tell plain
        // cells from coloured ones.
        return model().data(model().index(row, column), Qt::BackgroundRole).value<QColor>();
    }
    QStringList columnTexts(int column) const
    {
        QStringList texts;
        for (int row = 0; row < model().rowCount(); ++row)
            texts << text(row, column);
        return texts;
    }
    QStringList headers() const
    {
        QStringList names;
        for (int column = 0; column < model().columnCount(); ++column)
            names << model().headerData(column, Qt::Horizontal).toString();
        return names;
    }
    int selectedRow() const
    {
        const QModelIndexList rows = grid().selectionModel()->selectedRows();
        // Gives -1 when no row, or more than one row, is selected.
        return rows.size() == 1 ? rows[0].row() : -1;
    }
    // This is null while the view has never been built, as after a cancelled large-deck warning.
    const rvf::TRVTableItemInfo* shownTable() const { return page().Document.TableAtCaret(); }

    // The sort dialog answers with the column and direction.
    void sortBy(int column, int direction)
    {
        // In these tests direction 2 sorts descending and 1 ascending; for example, sorting column
        // 0 with 2 gives pairs 7 down to 1.
        prompt.expectDialog(SorterDialog, {mrOk, {{SortColumnValue, column}, {SortDirectionValue, direction}}});
        editor->BBSortClick();
    }
    // Leitner mode for the open deck, its view rebuilt.
    void leitnerMode(int boxes = 5)
    {
        ::SetUp().QAMode = qmLeitner;
        ::SetUp().LeitnerBoxes = boxes;
        // Marking the view stale makes the refresh rebuild it, so the Leitner box column appears
        // and the column count goes from 7 to 8.
        Deck().TableViewStale = true;
        editor->BBUpdateGridClick();
    }
    void clickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool twice = false)
    {
        // The event goes to the viewport at the centre of the cell, where an item view takes its
        // mouse input.
        const QPoint at = grid().visualRect(model().index(row, column)).center();
        const auto send = [&](QEvent::Type type) {
            // A release reports no buttons held; a double click is sent as press, release, double
            // click, release.
            QMouseEvent event(type, at, grid().viewport()->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
            QApplication::sendEvent(grid().viewport(), &event);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        if (twice) {
            send(QEvent::MouseButtonDblClick);
            send(QEvent::MouseButtonRelease);
        }
    }

    // The window as the user sees it once the view has laid itself out.
    void picture(const QString& name, qreal scale = 1.0)
    {
        // Pending layout and paint events run first, so the screenshot shows rows at their final
        // sizes.
        QApplication::processEvents();
        EXPECT_TRUE(testsupport::saveScreenshot(*editor, QStringLiteral("tableview"), name, scale));
    }

    // Stays null until showTable or a test sets it; the accessors above rely on it.
    TFEditor* editor = nullptr;
};

TEST_F(TableView, ShowsOneLinePerPairWithItsTypeMarksAndTexts)
{
    ASSERT_TRUE(showTable(QStringLiteral("Kinds.qzs"), KindsDeck()));
    EXPECT_EQ(headers(), QStringList({"Pair", "Type", "A/F", "H/C", "Category", "Question", "Answer"}));
    ASSERT_EQ(model().rowCount(), 7);
    EXPECT_EQ(columnTexts(tvcPair), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
    // The seven rows of KindsDeck cover each pair type once, with pair 7 standard again.
    EXPECT_EQ(columnTexts(tvcType), QStringList({"STD", "MC", "T/F", "Y/N", "FIB", "MFIB", "STD"}));
    // Pair 6 has a first comment, pair 7 a first hint.
    EXPECT_EQ(columnTexts(tvcNotes), QStringList({"", "", "", "", "", "Y", "Y"}));
    EXPECT_EQ(columnTexts(tvcFiles), QStringList({"", "", "", "", "", "", ""}));
    EXPECT_EQ(columnTexts(tvcCategory), QStringList({"Math", "Colours", "", "", "", "", "MATH"}));
    EXPECT_EQ(text(1, tvcQuestion), QStringLiteral("Which colours are warm?"));
    EXPECT_EQ(text(0, tvcAnswer), QStringLiteral("Four"));
    const struct {
        int row;
        int column;
        int color;
    } colors[] = {{0, tvcType, 0xC0C0C0}, {1, tvcType, SkyBlue}, {2, tvcType, SkyBlue}, {3, tvcType, SkyBlue},
        {4, tvcType, MoneyGreen}, {5, tvcType, MoneyGreen}, {5, tvcNotes, SkyBlue}};
    for (const auto& c : colors)
        EXPECT_EQ(color(c.row, c.column), WindowsColor(c.color)) << c.row << "," << c.column;
    // An ordinary pair's number cell takes the palette's button colour, and the question cell has
    // no colour of its own.
    EXPECT_EQ(color(0, tvcPair), QApplication::palette().color(QPalette::Button));
    EXPECT_FALSE(color(0, tvcQuestion).isValid());
    // The editor is on pair 1: its row is selected.
    EXPECT_EQ(selectedRow(), 0);
    picture(QStringLiteral("kinds"));
}

TEST_F(TableView, FilesAndHintsAreMarkedOnlyByTheirOwnCells)
{
    // Pair 1 names a picture; pair 2 has only a pasted answer picture beside
    // the deck; pair 3 only a second hint; pair 4 a sound of its question; pair
    // 5 a file of a neighbouring deck whose name starts the same.
    const QByteArray lines = "Q1=<BMP>map.jpg%Where?\r\nA1=Here\r\nQ2=Two\r\nA2=2\r\nQ3=Three\r\nA3=3\r\n"
                             "Q4=Four\r\nA4=4\r\nQ5=Five\r\nA5=5\r\n";
    // The answer picture of pair 2 and the sound of pair 4 are found only beside the deck;
    // filesq4.WAV shows the name is matched regardless of case, and FilesExtraQ5 shows a longer
    // name sharing the deck's start is not.
    env.writeFile(QStringLiteral("Decks/FilesA2.jpg"), "picture");
    env.writeFile(QStringLiteral("Decks/filesq4.WAV"), "sound");
    env.writeFile(QStringLiteral("Decks/FilesExtraQ5.JPG"), "not ours");
    ASSERT_TRUE(showTable(QStringLiteral("Files.qzs"), lines));
    // A plain source numbers its hints as they come; a rich one keeps their places.
    DeckDocuments().DeckTable->setCellText(2, pcHint2, u"late hint", 0);
    // The cell was changed behind the view's back, so it must be marked stale before the refresh
    // builds it again.
    Deck().TableViewStale = true;
    editor->BBUpdateGridClick();
    // Pair 3's second hint leaves H/C empty, so only the first hint or comment counts there.
    EXPECT_EQ(columnTexts(tvcFiles), QStringList({"Y", "Y", "", "Y", ""}));
    EXPECT_EQ(columnTexts(tvcNotes), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(color(1, tvcFiles), WindowsColor(SkyBlue));
}

TEST_F(TableView, PriorityAndDisabledPairsAreColouredByTheirNumber)
{
    const QString deck = writeDeck(QStringLiteral("Marks.qzs"), NumberedPairs(4));
    open(deck);
    // PairStatus is indexed by pair number, so index 2 is row 1; pair 4 has both flags and is
    // shown red, so disabled outranks priority.
    Deck().PairStatus[2] = psPriority;
    Deck().PairStatus[3] = psDisabled;
    Deck().PairStatus[4] = psPriority | psDisabled;
    // The statuses are set before the editor opens, so its first build already colours them.
    main->EditFileInQVClick();
    editor = main->FEditor;
    editor->SetPageIndex(epTableView);
    EXPECT_EQ(color(0, tvcPair), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(color(1, tvcPair), WindowsColor(MoneyGreen));
    EXPECT_EQ(color(2, tvcPair), WindowsColor(LightRed));
    EXPECT_EQ(color(3, tvcPair), WindowsColor(LightRed));
    // A window resize keeps them.
    editor->resize(editor->width() + 80, editor->height());
    EXPECT_EQ(color(1, tvcPair), WindowsColor(MoneyGreen));
}

TEST_F(TableView, RightToLeftDecksShowTheirSidesRightToLeft)
{
    ASSERT_TRUE(showTable(QStringLiteral("Bidi.qzs"), NumberedPairs(3)));
    ::SetUp().DefaultBiDirQ = 1;
    // The right-to-left setting is read when the view is built, hence the stale mark and refresh.
    Deck().TableViewStale = true;
    editor->BBUpdateGridClick();
    const rvf::StyleSheet& sheet = page().Document.Document().styleSheet();
    const rvf::TRVTableCellData& question = shownTable()->Cell(1, tvcQuestion);
    const rvf::TRVTableCellData& answer = shownTable()->Cell(1, tvcAnswer);
    // Only the question side takes the right-to-left paragraph style in row 1; the answer keeps
    // its own direction.
    EXPECT_EQ(sheet.ParaStyles[size_t(question.item(0).ParaNo)].BiDiMode, rvf::rvbdRightToLeft);
    EXPECT_NE(sheet.ParaStyles[size_t(answer.item(0).ParaNo)].BiDiMode, rvf::rvbdRightToLeft);
}

TEST_F(TableView, IsBuiltOnlyWhenTheDeckChanged)
{
    ASSERT_TRUE(showTable(QStringLiteral("Numbers.qzs"), NumberedPairs(5)));
    EXPECT_FALSE(EditorState().TableViewReload);
    // A change the view is not told of shows only once it is built again.
    DeckDocuments().DeckTable->setCellText(4, pcQText, u"Unannounced", 1);
    // Moving between pairs without an edit and showing the page again reuse the view.
    editor->BBUpClick();
    // Leaving and returning to the page after a plain move reuses the old view, so row 4 still
    // shows its old text while the selection follows pair 2.
    editor->SetPageIndex(epQuestion);
    editor->SetPageIndex(epTableView);
    EXPECT_EQ(text(4, tvcQuestion), QStringLiteral("Question 5"));
    EXPECT_EQ(selectedRow(), 1);

    // A stored edit makes the view stale; it is built again with the new text.
    editor->SetPageIndex(epQuestion);
    Retype(editor->Question->QMemo, QStringLiteral("Changed question"));
    // Only a pair marked edited is stored on the move, and the store marks the view stale.
    EditorState().PairEdited = true;
    editor->BBUpClick();
    EXPECT_TRUE(Deck().TableViewStale);
    editor->SetPageIndex(epTableView);
    EXPECT_FALSE(Deck().TableViewStale);
    EXPECT_EQ(text(1, tvcQuestion), QStringLiteral("Changed question"));
    EXPECT_EQ(text(4, tvcQuestion), QStringLiteral("Unannounced"));
    // The rebuild picks up the unannounced text too, and the selection moves to pair 3 on row 2.
    EXPECT_EQ(selectedRow(), 2);

    // Studying moves pairs between boxes and marks them without telling the
    // view; it sees the change when it is next refreshed.
    Deck().PairStatus[4] = psPriority;
    // A refresh without a stale mark still recolours pair 4, now a priority pair on row 3.
    editor->BBUpdateGridClick();
    EXPECT_EQ(color(3, tvcPair), WindowsColor(MoneyGreen));
    ::SetUp().QAMode = qmLeitner;
    editor->BBUpdateGridClick();
    ASSERT_EQ(model().columnCount(), LeitnerTableViewColumnCount);
    // LeitnerBox is indexed by pair number, so index 2 is shown on row 1.
    Deck().LeitnerBox[2] = 4;
    editor->BBUpdateGridClick();
    EXPECT_EQ(text(1, tvcLeitnerBox), QStringLiteral("4"));

    // Re-enabling disabled pairs changes their colours: the view is stale.
    prompt.expectMessage(QStringLiteral("Priority List"), MsgAnswer::OK, QStringLiteral("re-enabled"));
    // The message is expected before the call so the prompt double can answer it.
    ReEnableDisabledPairs();
    EXPECT_TRUE(Deck().TableViewStale);
    editor->BBUpdateGridClick();
    EXPECT_FALSE(Deck().TableViewStale);
}

TEST_F(TableView, TheWarningForLargeDecksComesBeforeTheFirstBuildOnly)
{
    editor = edit(writeDeck(QStringLiteral("Large.qzs"), NumberedPairs(201)));
    ASSERT_TRUE(editor);
    prompt.expectDialog(WarningDialogName, {WarningResultCancel, {}});
    // With 201 pairs the warning comes first; Cancel sends the editor back to the question page,
    // and no table is built.
    editor->SetPageIndex(epTableView);
    EXPECT_EQ(editor->PageIndex(), epQuestion);
    EXPECT_EQ(shownTable(), nullptr);
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {}});
    editor->SetPageIndex(epTableView);
    EXPECT_EQ(model().rowCount(), 201);
    editor->SetPageIndex(epQuestion);
    // No warning is expected on the second visit, and the built view is reused with all 201 rows.
    editor->SetPageIndex(epTableView);
    EXPECT_EQ(model().rowCount(), 201);
}

TEST_F(TableView, AnotherDecksTableIsNotSeenBehindTheWarning)
{
    ASSERT_TRUE(showTable(QStringLiteral("Small.qzs"), NumberedPairs(5)));
    ASSERT_EQ(model().rowCount(), 5);
    editor->SetPageIndex(epQuestion);
    editor = edit(writeDeck(QStringLiteral("Large.qzs"), NumberedPairs(201)));
    ASSERT_TRUE(editor);
    prompt.expectDialog(WarningDialogName, {WarningResultCancel, {}});
    editor->SetPageIndex(epTableView);
    EXPECT_EQ(editor->PageIndex(), epQuestion);
    // The cancelled large deck shows no rows rather than the 5 rows of the deck viewed before.
    EXPECT_EQ(model().rowCount(), 0);
}

TEST_F(TableView, SortingOrdersTheViewNotTheDeckAndOffersTheColumns)
{
    ASSERT_TRUE(showTable(QStringLiteral("Kinds.qzs"), KindsDeck()));
    prompt.expectDialog(SorterDialog, {mrOk, {{SortColumnValue, 0}, {SortDirectionValue, 2}}});
    editor->BBSortClick();
    ASSERT_FALSE(prompt.seen().empty());
    // The sorter is offered the view's column names through SorterColumnsArg.
    EXPECT_EQ(prompt.seen().back().args.value(SorterColumnsArg).toStringList(),
        QStringList({"Pair", "Type", "A/F", "H/C", "Category", "Question", "Answer"}));
    EXPECT_EQ(columnTexts(tvcPair), QStringList({"7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(headers().first(), QStringLiteral("Pair"));
    // The selection stays on the editor's pair.
    EXPECT_EQ(selectedRow(), 6);

    sortBy(tvcQuestion, 1);
    EXPECT_EQ(columnTexts(tvcQuestion),
        QStringList({"How many legs has a cat?", "Is water dry?", "Name two primary colours", "The capital of France is ...",
            "The sky is blue.", "What is 2+2?", "Which colours are warm?"}));
    // The deck keeps its order.
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(0, pcQText), QStringLiteral("What is 2+2?"));

    // The sort is one step back.
    ASSERT_TRUE(page().Document.Undo());
    EXPECT_EQ(columnTexts(tvcPair), QStringList({"7", "6", "5", "4", "3", "2", "1"}));

    // Cancel changes neither the view nor what is remembered.
    sortBy(tvcCategory, 1);
    const QStringList before = columnTexts(tvcPair);
    prompt.expectDialog(SorterDialog, {mrCancel, {}});
    editor->BBSortClick();
    EXPECT_EQ(columnTexts(tvcPair), before);
    // The cancelled dialog leaves the earlier sort remembered, by category.
    EXPECT_TRUE(page().TableSorted);
    EXPECT_EQ(page().SortColumn, tvcCategory);
}

TEST_F(TableView, EveryRefreshAfterASortSortsAscendingByTheSameColumn)
{
    ASSERT_TRUE(showTable(QStringLiteral("Numbers.qzs"), NumberedPairs(4)));
    sortBy(tvcQuestion, 2);
    EXPECT_EQ(columnTexts(tvcPair), QStringList({"4", "3", "2", "1"}));
    // A stored pair: the rebuilt table is sorted again, ascending.
    Deck().TableViewStale = true;
    editor->BBUpdateGridClick();
    // A rebuilt view is sorted again by the remembered column but ascending, so 4 3 2 1 becomes 1
    // 2 3 4, and pair 1's row 0 is selected.
    EXPECT_EQ(columnTexts(tvcPair), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(selectedRow(), 0);
    // So is the table that was not rebuilt.
    sortBy(tvcQuestion, 2);
    // A refresh without a stale mark sorts the same way.
    editor->BBUpdateGridClick();
    EXPECT_EQ(columnTexts(tvcPair), QStringList({"1", "2", "3", "4"}));
}

TEST_F(TableView, AClickOpensThePairOfItsRowAndShiftChoosesAPage)
{
    ASSERT_TRUE(showTable(QStringLiteral("Kinds.qzs"), KindsDeck()));
    sortBy(tvcPair, 2);
    // Sorted descending, row 1 holds pair 6, so the click opens pair 6, keeps the table page and
    // empties the go-to box.
    clickCell(1, tvcPair);
    EXPECT_EQ(Deck().CurrentPairNo, 6);
    EXPECT_EQ(editor->PageIndex(), epTableView);
    EXPECT_TRUE(editor->TPanel1->EGoToPair->text().isEmpty());
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("Name two primary colours"));
    // Showing the pair refreshed the view, which sorts again in ascending
    // order; the row of the pair shown stays selected.
    EXPECT_EQ(columnTexts(tvcPair).first(), QStringLiteral("1"));
    EXPECT_EQ(selectedRow(), 5);

    const struct {
        int column;
        TEditorPage page;
    } pages[] = {{tvcFiles, epFiles}, {tvcNotes, epHints}, {tvcCategory, epQuestion}, {tvcQuestion, epAnswer},
        {tvcPair, epTableView}, {tvcType, epTableView}, {tvcAnswer, epTableView}};
    for (const auto& c : pages) {
        SCOPED_TRACE(c.column);
        editor->SetPageIndex(epTableView);
        // After the ascending re-sort row 2 is pair 3; a shift-click opens the page the clicked
        // column maps to, or stays on the table.
        clickCell(2, c.column, Qt::ShiftModifier);
        EXPECT_EQ(Deck().CurrentPairNo, 3);
        EXPECT_EQ(editor->PageIndex(), c.page);
    }
    // Enter opens the pair of the current row, as a click does.
    editor->SetPageIndex(epTableView);
    grid().setCurrentIndex(model().index(6, tvcQuestion));
    // Row 6 holds pair 7 in ascending order, so Enter opens pair 7.
    PressKey(&grid(), Qt::Key_Return);
    EXPECT_EQ(Deck().CurrentPairNo, 7);
}

TEST_F(TableView, LeitnerModeShowsTheBoxesAndADoubleClickMovesAPair)
{
    ASSERT_TRUE(showTable(QStringLiteral("Boxes.qzs"), NumberedPairs(4)));
    EXPECT_EQ(model().columnCount(), 7);
    // Element 0 is unused because boxes are indexed by pair number; pairs 1 to 4 sit in boxes 1,
    // 1, 2 and 4.
    Deck().LeitnerBox = {0, 1, 1, 2, 4};
    leitnerMode();
    EXPECT_EQ(model().columnCount(), 8);
    EXPECT_EQ(headers().last(), QStringLiteral("LBox #"));
    EXPECT_EQ(columnTexts(tvcLeitnerBox), QStringList({"1", "1", "2", "4"}));
    picture(QStringLiteral("leitner"));

    const QString caption = QStringLiteral("Move Pair to Different Leitner Box");
    const struct {
        std::optional<QString> typed;
        int useBin0;
        const char* message; // the bounds named, or none when the move is made
        int box;
    } cases[] = {
        {QStringLiteral("7"), 0, "between 1 and 5", 2},
        {QStringLiteral("0"), 0, "between 1 and 5", 2},
        {QStringLiteral("three"), 0, "between 1 and 5", 2},
        {QStringLiteral("-1"), 1, "between 0 and 5", 2},
        {std::nullopt, 0, nullptr, 2},
        {QStringLiteral("0"), 1, nullptr, 0},
        {QStringLiteral(" 5 "), 0, nullptr, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("Cancel")).toStdString());
        // With UseBin0 set, box 0 is allowed and the lower bound drops from 1 to 0.
        Deck().UseBin0 = c.useBin0;
        prompt.expectInput(caption, c.typed);
        // Typed text out of range or not a number brings a message naming the bounds, and pair 3
        // stays in box 2; Cancel stays silently; " 5 " is trimmed and accepted as the top box of
        // 5.
        if (c.message)
            prompt.expectMessage(caption, MsgAnswer::OK, QString::fromLatin1(c.message));
        // The row is looked up each time because the rebuild may place pair 3 elsewhere.
        const int row = model().RowOfPair(3);
        clickCell(row, tvcLeitnerBox, Qt::NoModifier, true);
        EXPECT_EQ(Deck().LeitnerBox[3], c.box);
        EXPECT_EQ(text(model().RowOfPair(3), tvcLeitnerBox), QString::number(c.box));
        // Each case starts from box 2 again, rebuilt so the view shows it.
        Deck().LeitnerBox[3] = 2;
        Deck().TableViewStale = true;
        editor->BBUpdateGridClick();
    }
    // The first prompt seen is the input box of the first case, which names pair 3.
    EXPECT_EQ(prompt.seen()[0].text,
        QStringLiteral("Enter the number of the Leitner box to which you want to move Pair #3 and click OK. Click Cancel to "
                       "leave the pair in its current Leitner box."));
    // F2 on the current cell does what a double click does.
    prompt.expectInput(caption, QStringLiteral("4"));
    grid().setCurrentIndex(model().index(model().RowOfPair(3), tvcLeitnerBox));
    PressKey(&grid(), Qt::Key_F2);
    EXPECT_EQ(Deck().LeitnerBox[3], 4);
    // Other columns, and other modes, take no box number.
    clickCell(0, tvcQuestion, Qt::NoModifier, true);
    ::SetUp().QAMode = qmEqual;
    // Neither the double click on the question column nor a click on the box column outside
    // Leitner mode may raise a prompt, so all expected prompts have been consumed.
    editor->RichViewEdit1RVMouseDown(0, tvcLeitnerBox);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(TableView, FontSizeAndOneLinePerPairShapeTheRows)
{
    const QByteArray lines = "Q1=Short\r\nA1=1\r\nQ2=A question long enough to need several lines when the rows may grow, "
                             "going on and on past the width of its column\r\nA2=2\r\nQ3=Three\r\nA3=3\r\n";
    ASSERT_TRUE(showTable(QStringLiteral("Rows.qzs"), lines));
    page().CBOneLineTable->setChecked(true);
    editor->CBOneLineTableClick();
    page().SETableFont->setValue(16);
    // In one-line mode a 16-point font gives rows 27 pixels high, the long question included, and
    // every text style of the view takes size 16.
    EXPECT_EQ(grid().rowHeight(0), 27);
    EXPECT_EQ(grid().rowHeight(1), 27);
    EXPECT_EQ(model().data(model().index(0, tvcPair), Qt::FontRole).value<QFont>().pointSize(), 16);
    for (const rvf::TFontInfo& style : page().Document.Document().styleSheet().TextStyles)
        EXPECT_EQ(style.Size, 16);
    // Every heading fits its column, also in a narrow window.
    editor->resize(560, editor->height());
    QApplication::processEvents();
    const QFontMetrics heading(model().headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>());
    for (int column = 0; column < model().columnCount(); ++column) {
        const QString name = model().headerData(column, Qt::Horizontal).toString();
        // Each column is at least as wide as its heading plus a text margin on both sides, even in
        // a 560-pixel window.
        EXPECT_GE(grid().columnWidth(column), heading.horizontalAdvance(name) + 2 * TableViewTextMargin) << name.toStdString();
    }
    picture(QStringLiteral("large-font"));
    picture(QStringLiteral("large-font-200"), 2.0);

    page().CBOneLineTable->setChecked(false);
    editor->CBOneLineTableClick();
    // Unchecking is stored in the settings; the long question then grows its row to more than
    // twice the short one, while the other short rows stay alike.
    EXPECT_EQ(ProgramSettings().OneLineTable, 0);
    EXPECT_GT(grid().rowHeight(1), 2 * grid().rowHeight(0));
    EXPECT_EQ(grid().rowHeight(2), grid().rowHeight(0));
    picture(QStringLiteral("rows-grow"));
    picture(QStringLiteral("rows-grow-200"), 2.0);
}

// Cells holding pictures, nothing at all, very long texts and several scripts
// are shown, sorted and scrolled through.
TEST_F(TableView, UnusualCellsAreShownAndSorted)
{
    ASSERT_TRUE(showTable(QStringLiteral("Odd.qzs"), NumberedPairs(6)));
    rvf::TRVTableItemInfo& deck = *DeckDocuments().DeckTable;
    // The rows hold a PNG picture with no text, a broken JPEG answer, an empty pair, a
    // 20000-letter word, several scripts and a plain word.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString file = env.path(QStringLiteral("green.png"));
    ASSERT_TRUE(image.save(file));
    const QByteArray png = TestEnvironment::readFile(file);
    auto drawing = std::make_unique<rvf::TRVGraphicItemInfo>();
    drawing->Image = {QByteArrayLiteral("TPNGObject"), png};
    deck.Cell(0, pcQText).clear();
    deck.Cell(0, pcQText).appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(drawing), 0));
    auto broken = std::make_unique<rvf::TRVGraphicItemInfo>();
    broken->Image = {QByteArrayLiteral("TJPEGImage"), QByteArrayLiteral("no picture at all")};
    deck.Cell(1, pcAText).clear();
    deck.Cell(1, pcAText).appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(broken), 0));
    deck.clearCell(2, pcQText);
    deck.clearCell(2, pcAText);
    deck.setCellText(3, pcQText, QString(u'w').repeated(20000) + QStringLiteral(" end"), 1);
    deck.setCellText(4, pcQText, QStringLiteral("Ωμέγα Кириллица 中文 العربية עברית"), 1);
    deck.setCellText(5, pcQText, QStringLiteral("alpha"), 1);
    Deck().TableViewStale = true;
    editor->BBUpdateGridClick();
    ASSERT_EQ(model().rowCount(), 6);
    // A cell that holds only a picture shows no text.
    EXPECT_EQ(text(0, tvcQuestion), QString());

    for (const bool oneLine : {true, false}) {
        page().CBOneLineTable->setChecked(oneLine);
        editor->CBOneLineTableClick();
        for (const int direction : {1, 2}) {
            sortBy(tvcQuestion, direction);
            EXPECT_EQ(model().rowCount(), 6);
            // Every row mode and sort direction must still draw the grid.
            const QImage shown = grid().grab().toImage();
            EXPECT_FALSE(shown.isNull());
        }
        sortBy(tvcAnswer, 1);
    }
    sortBy(tvcPair, 1);
    sortBy(tvcQuestion, 1);
    // Empty texts first (the picture and the empty pair, in the order they
    // had), then the words.
    EXPECT_EQ(columnTexts(tvcPair).mid(0, 2), QStringList({"1", "3"}));
    EXPECT_EQ(columnTexts(tvcPair).last(), QStringLiteral("5"));
    // The picture cell draws its picture.
    EXPECT_GT(grid().rowHeight(model().RowOfPair(1)), 30);
    picture(QStringLiteral("unusual"));
}

TEST_F(TableView, OnlyTheRowsInSightAreDrawnAndMeasured)
{
    ASSERT_TRUE(showTable(QStringLiteral("Many.qzs"), NumberedPairs(150)));
    page().CBOneLineTable->setChecked(false);
    editor->CBOneLineTableClick();
    grid().viewport()->repaint();
    // The delegate keeps a document only for each row it has drawn, so fewer than all 150 are held
    // until scrolling to the bottom draws more.
    const int kept = page().Delegate->CachedDocuments();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 150);
    grid().verticalScrollBar()->setValue(grid().verticalScrollBar()->maximum());
    grid().viewport()->repaint();
    EXPECT_GT(page().Delegate->CachedDocuments(), kept);

    // A sort keeps the place the view was scrolled to.
    grid().verticalScrollBar()->setValue(60);
    sortBy(tvcPair, 2);
    // After the descending sort the scroll position stays at 60, and pair 1, the editor's pair, is
    // on the last row, 149.
    EXPECT_EQ(grid().verticalScrollBar()->value(), 60);
    EXPECT_EQ(selectedRow(), 149);
}

} // namespace
