/*
 * Moves between pairs and between notebook pages. Every pair move first stores an edited pair;
 * when the store is refused the pair stays on screen. Page changes keep the tab bar in step, focus
 * the page's first box, and rebuild the table view when it is marked for reload, after an optional
 * warning for large decks.
 */
#include "editor/TFEditor.h"

#include "deck/DeckSession.h"
#include "deck/Warnings.h"
#include "editor/AnswerPage.h"
#include "editor/EditorPanel.h"
#include "editor/EditorState.h"
#include "editor/EditorTexts.h"
#include "editor/QuestionPage.h"
#include "editor/TableViewPage.h"
#include "platform/Prompt.h"
#include "richview/RichEdit.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

// Moving between pairs and between pages. A move stores the shown pair when
// it was edited and shows the editor again, which loads the pair moved to.

namespace {

// The table view of a large deck takes a while to build.
constexpr int TableViewWarningPairs = 200;
// Either limit alone counts as large: more than 200 pairs, or a source file over 1,000,000 bytes.
constexpr qint64 TableViewWarningBytes = 1000000;

} // namespace

bool TFEditor::StoreEditedPair()
{
    // An unedited pair counts as stored without saving; otherwise the result of SavePair(0)
    // decides.
    return !EditorState().PairEdited || SavePair(0);
}

void TFEditor::MoveToPair(int pairNo)
{
    // A refused store keeps the pair on screen with its edits; the store has said why.
    if (!StoreEditedPair())
        return;
    // Adding mode ends only after a successful store.
    EditorState().AddingPair = false;
    Deck().CurrentPairNo = pairNo;
    ShowPairMovedTo();
}

void TFEditor::BBStartClick()
{
    MoveToPair(1);
}

void TFEditor::BBDownClick()
{
    const int current = Deck().CurrentPairNo;
    // At pair 1 the move stays on pair 1, but the pair is still stored and shown again.
    MoveToPair(current > 1 ? current - 1 : current);
}

void TFEditor::BBUpClick()
{
    const TDeckSession& deck = Deck();
    // At the last pair the number does not change.
    MoveToPair(deck.CurrentPairNo < deck.PairCount ? deck.CurrentPairNo + 1 : deck.CurrentPairNo);
}

void TFEditor::BBEndClick()
{
    MoveToPair(Deck().PairCount);
}

void TFEditor::BBGoToPairClick()
{
    TEditorState& state = EditorState();
    // Unlike MoveToPair, the box is read and cleared even when the store fails; the error message
    // then follows.
    const bool stored = StoreEditedPair();
    if (stored)
        state.AddingPair = false;
    bool isNumber = false;
    // Text that is not a number becomes 0, which fails the range check.
    int number = TPanel1->EGoToPair->text().trimmed().toInt(&isNumber);
    if (!isNumber)
        number = 0;
    TPanel1->EGoToPair->clear();
    // With 50 pairs, "7" moves to pair 7, while "0" or "51" gives the error message.
    if (stored && number >= 1 && number <= Deck().PairCount) {
        Deck().CurrentPairNo = number;
        ShowPairMovedTo();
        return;
    }
    platform::showMessage(QStringLiteral("Error"), QStringLiteral("You must enter a valid Pair Number in the edit box"),
        platform::MsgButtons::OK, platform::MsgIcon::Error);
}

void TFEditor::EGoToPairKeyDown()
{
    QLineEdit* box = TPanel1->EGoToPair;
    // toInt gives 0 for text that is not a number, so the box is just cleared. Otherwise the text
    // is normalized, for example " 012" becomes "12", before the jump.
    const int number = box->text().trimmed().toInt();
    if (number == 0) {
        box->clear();
        return;
    }
    box->setText(QString::number(number));
    BBGoToPairClick();
}

void TFEditor::FocusGoToPair()
{
    activateWindow();
    // The window is activated first so the focus can land in the box.
    TPanel1->EGoToPair->setFocus(Qt::ShortcutFocusReason);
}

void TFEditor::TabSetClick(int index)
{
    Notebook->setCurrentIndex(index);
}

void TFEditor::NotebookPageChanged(int index)
{
    // The wait cursor is paired with the restore after the switch; every case breaks out, so the
    // restore always runs.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // Blocking the tab bar's signals lets it follow the notebook without signalling back.
        const QSignalBlocker quiet(TabSet);
        TabSet->setCurrentIndex(index);
    }
    switch (index) {
    case epQuestion:
        // Multiple choice questions get no focus in the question box.
        if (!Question->RBMultipleChoice->isChecked()) {
            Question->QMemo->setFocus(Qt::OtherFocusReason);
            // The placeholder text is selected so that typing replaces it.
            if (Question->QMemo->toPlainText() == QuestionPlaceholder)
                Question->QMemo->selectAll();
        }
        break;
    case epAnswer:
        // Fill-in questions put the focus in the first blank rather than the answer box.
        if (Question->RBFillIn->isChecked())
            Answer->EFIB[0]->setFocus(Qt::OtherFocusReason);
        else if (Answer->AMemo->toPlainText() == AnswerPlaceholder)
            Answer->AMemo->selectAll();
        break;
    case epTableView: {
        TEditorState& state = EditorState();
        const TDeckSession& deck = Deck();
        const bool large = deck.PairCount > TableViewWarningPairs || QFileInfo(deck.SourceFile).size() > TableViewWarningBytes;
        if (state.TableViewReload)
            TableView->Forget();
        // The warning is shown only when a reload is pending, the deck is large and the warning is
        // enabled. Cancel returns to the question page and leaves TableViewReload set, so the next
        // visit asks again.
        if (state.TableViewReload && large && WarningEnabled(wpTableViewLoad)
            && ShowWarning(wpTableViewLoad, QStringLiteral("Table View Load Times"),
                   QStringLiteral("For large and/or complex decks (ESPECIALLY with graphics pasted directly into the source "
                                  "file) the refresh time when updating the table view can become very long. You may "
                                  "wish to minimize this delay by following the Help file's guidance on the use of "
                                  "graphics in study files - located in the How Do I... Best Use Graphics In My Files "
                                  "topic. "),
                   true)
                == WarningResultCancel) {
            SetPageIndex(epQuestion);
            break;
        }
        // The grid is rebuilt on every visit, and the reload flag is cleared only after that.
        BBUpdateGridClick();
        state.TableViewReload = false;
        break;
    }
    default: break;
    }
    QGuiApplication::restoreOverrideCursor();
}
