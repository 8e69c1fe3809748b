/*
 * Handles typing into a pair. The type radio buttons enable and fill the choice, fill-in and
 * answer controls. An edit in a question or answer box is copied to its QuickDeck twin. Entering a
 * box that holds text to type over, or an empty hint or other box, selects all of it. One
 * eventFilter takes splitter, box and viewport events and routes them to the enter, exit, mouse
 * and key handlers; m_lastBox, m_leavingBox and m_mouseTakenBy carry state between those events.
 * In QuickDeck, Tab and Shift+Tab cycle between question, answer and the next or previous pair,
 * and pastes are checked for pictures and size.
 */
#include "editor/TFEditor.h"

#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "deck/Warnings.h"
#include "editor/AnswerPage.h"
#include "editor/EditorDecisions.h"
#include "editor/EditorPanel.h"
#include "editor/EditorState.h"
#include "editor/EditorTexts.h"
#include "editor/EditorWidgets.h"
#include "editor/HintsPage.h"
#include "editor/PairTypes.h"
#include "editor/QuestionPage.h"
#include "editor/QuickDeckPage.h"
#include "platform/Prompt.h"
#include "richview/RichClipboard.h"
#include "richview/RichEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>

// Typing into the pair: the pair-type buttons, change tracking with the
// QuickDeck twins, focus and selection of texts to type over, the QuickDeck
// typing loop and the paste rules.

// ---- Pair types ----

void TFEditor::RBStandardClick()
{
    ApplyTypeControls(pkStandard);
}

void TFEditor::RBMultipleChoiceClick()
{
    ApplyTypeControls(pkMultipleChoice);
}

void TFEditor::RBFillInClick()
{
    // Fill-in becomes one of two types depending on the Conjugate check box.
    ApplyTypeControls(Answer->CBConjugate->isChecked() ? pkConjugate : pkFillIn);
}

void TFEditor::RBTrueFalseClick(bool yesNo)
{
    // One handler serves both the True/False and the Yes/No buttons, and yesNo picks between them.
    ApplyTypeControls(yesNo ? pkYesNo : pkTrueFalse);
}

void TFEditor::CBMC1Click()
{
    // Ticking a choice leaves only the Correct answer button checked, clearing All and None.
    SetAnswerButtons(false, false, true);
    EditorState().PairEdited = true;
}

void TFEditor::CBConjugateClick()
{
    EditorState().PairEdited = true;
}

void TFEditor::ApplyTypeControls(int pairType)
{
    // PairTypeControls gives, for the type, which controls to enable, plus optional check states
    // and captions; a missing state or an empty caption leaves that control as it is.
    const TPairTypeControls c = PairTypeControls(pairType);
    // Six choice rows and six fill-in rows are set, so CBMC, EMC, LFIB and EFIB must each hold at
    // least six entries.
    for (int k = 0; k < 6; ++k) {
        Question->CBMC[size_t(k)]->setEnabled(c.Choices);
        Question->EMC[size_t(k)]->setEnabled(c.Choices);
        if (c.ChoicesChecked)
            Question->CBMC[size_t(k)]->setChecked(*c.ChoicesChecked);
        Answer->LFIB[size_t(k)]->setEnabled(c.FillIns);
        Answer->EFIB[size_t(k)]->setEnabled(c.FillIns);
    }
    Question->LCorrectAnswer->setEnabled(c.AnswerButtons);
    Question->RBAll->setEnabled(c.AnswerButtons);
    Question->RBNone->setEnabled(c.AnswerButtons);
    Question->RBCorrect->setEnabled(c.CorrectButton);
    if (!c.AllCaption.isEmpty())
        Question->RBAll->setText(c.AllCaption);
    if (!c.NoneCaption.isEmpty())
        Question->RBNone->setText(c.NoneCaption);
    // value_or falls back to each button's current state, so buttons the type does not specify
    // keep their check even though SetAnswerButtons rewrites all three.
    SetAnswerButtons(c.AllChecked.value_or(Question->RBAll->isChecked()), c.NoneChecked.value_or(Question->RBNone->isChecked()),
        c.CorrectChecked.value_or(Question->RBCorrect->isChecked()));
    Answer->CBConjugate->setEnabled(c.FillIns);
    if (c.ConjugateChecked)
        Answer->CBConjugate->setChecked(*c.ConjugateChecked);
    // Every type change marks the pair edited, including one made through ApplyPairType.
    EditorState().PairEdited = true;
}

void TFEditor::ApplyPairType(int pairType)
{
    // Checking a type button in code runs its handler, as a click does.
    QRadioButton* button = pairType == pkMultipleChoice   ? Question->RBMultipleChoice
        : pairType == pkFillIn || pairType == pkConjugate ? Question->RBFillIn
        : pairType == pkTrueFalse                         ? Question->RBTrueFalse
        : pairType == pkYesNo                             ? Question->RBYesNo
                                                          : Question->RBStandard;
    // The handler has already applied a type, but for fill-in it read the Conjugate box before
    // that box is set below; the explicit call afterwards settles the final type, including when
    // the button was already checked and no handler ran.
    button->setChecked(true);
    if (pairType == pkFillIn || pairType == pkConjugate)
        Answer->CBConjugate->setChecked(pairType == pkConjugate);
    ApplyTypeControls(pairType);
}

int TFEditor::ShownPairType() const
{
    // This reads the type back from the buttons, the reverse of ApplyPairType; Standard is the
    // result when none of the others is checked.
    if (Question->RBMultipleChoice->isChecked())
        return pkMultipleChoice;
    if (Question->RBFillIn->isChecked())
        return Answer->CBConjugate->isChecked() ? pkConjugate : pkFillIn;
    if (Question->RBTrueFalse->isChecked())
        return pkTrueFalse;
    if (Question->RBYesNo->isChecked())
        return pkYesNo;
    return pkStandard;
}

void TFEditor::SetAnswerButtons(bool all, bool none, bool correct)
{
    // The three may all be unchecked, which an exclusive group does not allow.
    Question->AnswerButtons->setExclusive(false);
    Question->RBAll->setChecked(all);
    Question->RBNone->setChecked(none);
    Question->RBCorrect->setChecked(correct);
    // Turning exclusivity back on keeps the states just set.
    Question->AnswerButtons->setExclusive(true);
}

// ---- Change tracking ----

void TFEditor::IsDirtyClick(QObject* sender)
{
    // Any watched edit marks the pair edited; if the sender is one of the four memos, its whole
    // document is copied to its twin so both pages show the same text.
    EditorState().PairEdited = true;
    const std::pair<richview::RichEdit*, richview::RichEdit*> twins[] = {
        {Question->QMemo, QuickDeck->QQDMemo},
        {QuickDeck->QQDMemo, Question->QMemo},
        {Answer->AMemo, QuickDeck->AQDMemo},
        {QuickDeck->AQDMemo, Answer->AMemo},
    };
    // Only the first match is copied; any other sender only sets the flag.
    for (const auto& [changed, twin] : twins) {
        if (sender == changed) {
            twin->loadDocument(changed->readDocument());
            return;
        }
    }
}

// ---- Focus and selection ----

bool TFEditor::IsQuestionBox(const richview::RichEdit* box) const
{
    return box == Question->QMemo || box == QuickDeck->QQDMemo;
}

void TFEditor::SelectAllForTyping(richview::RichEdit* box, int textStyle)
{
    // With everything selected and the typing style set, the first key typed replaces the text in
    // that style; question and hint boxes use style 1, answer and choice boxes style 2.
    box->selectAll();
    box->setTypingStyle(textStyle);
}

void TFEditor::AQDMemoEnter(richview::RichEdit* box)
{
    const bool question = IsQuestionBox(box);
    // HoldsTextToTypeOver judges the text differently for question boxes.
    if (HoldsTextToTypeOver(box->toPlainText(), question))
        SelectAllForTyping(box, question ? 1 : 2);
    if (box == QuickDeck->QQDMemo)
        QQDMemoEnter();
}

void TFEditor::QQDMemoEnter()
{
    // Entering the QuickDeck question sets the auto-reset setting to 0 and, if the panel box is
    // ticked, unticks it and then calls its click handler directly.
    ProgramSettings().AutoResetPage = 0;
    if (TPanel1->CBAutoResetPage->isChecked()) {
        TPanel1->CBAutoResetPage->setChecked(false);
        CBAutoResetPageClick();
    }
}

void TFEditor::EMC1Enter(richview::RichEdit* box)
{
    if (box->toPlainText().isEmpty())
        SelectAllForTyping(box, 2);
}

void TFEditor::EH1Enter(richview::RichEdit* box)
{
    if (box->toPlainText().isEmpty())
        SelectAllForTyping(box, 1);
}

void TFEditor::RemoveSelectionHighlight(richview::RichEdit* box)
{
    QTextCursor cursor = box->textCursor();
    cursor.clearSelection();
    box->setTextCursor(cursor);
}

void TFEditor::QMemoExit(richview::RichEdit* box, bool tab, bool shift)
{
    TEditorState& state = EditorState();
    const QTextCursor cursor = box->textCursor();
    // The anchor and caret position are saved before the highlight is dropped; the anchor may lie
    // after the position for a backward selection.
    state.SavedSelectionStart = cursor.anchor();
    state.SavedSelectionEnd = cursor.position();
    RemoveSelectionHighlight(box);
    // Only Shift+Tab out of the QuickDeck question goes on to move between pairs.
    if (box != QuickDeck->QQDMemo || !tab || !shift)
        return;
    // Shift+Tab from the question walks back to the previous pair's answer.
    if (TPanel1->BBDown->isEnabled()) {
        // When BBDown is disabled, focus returns to the question instead.
        BBDownClick();
        QuickDeck->AQDMemo->setFocus(Qt::BacktabFocusReason);
    } else {
        QuickDeck->QQDMemo->setFocus(Qt::OtherFocusReason);
    }
}

void TFEditor::AQDMemoExit(bool tab, bool shift)
{
    // Shift+Tab from the answer goes back to the same pair's question.
    if (tab && shift) {
        QuickDeck->QQDMemo->setFocus(Qt::BacktabFocusReason);
    } else if (tab) {
        // Tab from the answer goes on to the next pair, or to a new one after the last.
        if (TPanel1->BBUp->isEnabled()) {
            BBUpClick();
        } else {
            // After the last pair, a pair is added at the end and the QuickDeck page is shown
            // again, so the loop goes on there.
            BBAddAtEndClick();
            SetPageIndex(epQuickDeck);
        }
        QuickDeck->QQDMemo->setFocus(Qt::TabFocusReason);
    }
    // A plain focus loss, where tab is false, only clears the highlight.
    RemoveSelectionHighlight(QuickDeck->AQDMemo);
}

// The result tells QMemoRVMouse whether to swallow the click.
bool TFEditor::QMemoRVDblClick(richview::RichEdit* box)
{
    const bool question = IsQuestionBox(box);
    if (!HoldsTextToTypeOver(box->toPlainText(), question))
        return false;
    SelectAllForTyping(box, question ? 1 : 2);
    return true;
}

bool TFEditor::QMemoRVMouse(richview::RichEdit* box, const QMouseEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click selects text to type over as a double click does, and the
        // box must see none of it: the focus, which selects that text, comes
        // before the press, so the press lands in the selection and arms a
        // drag; the release, even the one after a double click, then puts the
        // caret at the click.
        if (event.button() != Qt::LeftButton)
            return false;
        // m_mouseTakenBy remembers the box that took the press, so its moves and release are
        // swallowed too; a press that selects nothing clears it.
        m_mouseTakenBy = QMemoRVDblClick(box) ? box : nullptr;
        return m_mouseTakenBy == box;
    // Left-button drags are hidden only from the box that took the press.
    case QEvent::MouseMove: return box == m_mouseTakenBy && (event.buttons() & Qt::LeftButton);
    case QEvent::MouseButtonRelease:
        if (box != m_mouseTakenBy || event.button() != Qt::LeftButton)
            return false;
        // The release ends the capture.
        m_mouseTakenBy = nullptr;
        return true;
    default: return false;
    }
}

bool TFEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Splitter resize and show events apply any pending top size, and the event is still passed
    // on.
    if (auto* splitter = qobject_cast<QSplitter*>(watched)) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            ApplyPendingSplitterTop(splitter);
        return false;
    }
    auto* box = qobject_cast<richview::RichEdit*>(watched);
    if (!box) {
        // The viewport of a question or answer box.
        box = qobject_cast<richview::RichEdit*>(watched->parent());
        const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
        // Only mouse events on a viewport can be swallowed.
        return box && mouse && QMemoRVMouse(box, *mouse);
    }
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Coming back to the window, or from a pop-up menu, is not entering the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // Every real entry is recorded in m_lastBox before its handler runs.
        m_lastBox = box;
        // The four memos use the type-over test; hint boxes and every other box are selected only
        // when empty.
        if (box == Question->QMemo || box == Answer->AMemo || box == QuickDeck->QQDMemo || box == QuickDeck->AQDMemo)
            AQDMemoEnter(box);
        else if (std::find(Hints->Hints.Boxes.begin(), Hints->Hints.Boxes.end(), box) != Hints->Hints.Boxes.end())
            EH1Enter(box);
        else
            EMC1Enter(box);
        return false;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // m_leavingBox, set during the Tab handling below, stops the focus change it causes from
        // running the exit again.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || box == m_leavingBox)
            return false;
        // The QuickDeck answer has its own exit; every other box saves its selection through
        // QMemoExit.
        if (box == QuickDeck->AQDMemo)
            AQDMemoExit(false, false);
        else
            QMemoExit(box, false, false);
        return false;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Every key press reaches QQDMemoKeyDown first, whatever the key.
        QQDMemoKeyDown(box, key->key());
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Tab with Ctrl or Alt is left to the box.
        if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // Backtab counts as Shift even when the Shift modifier is not reported.
        const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        // The QuickDeck loop: Tab and Shift+Tab from the two boxes move between
        // pairs; the focus changes they make are not the box being left again.
        if (box == QuickDeck->AQDMemo) {
            m_leavingBox = box;
            AQDMemoExit(true, shift);
            m_leavingBox = nullptr;
            // Returning true swallows the Tab, so the box neither inserts it nor moves focus by
            // itself.
            return true;
        }
        if (box == QuickDeck->QQDMemo && shift) {
            m_leavingBox = box;
            QMemoExit(box, true, true);
            m_leavingBox = nullptr;
            return true;
        }
        // Plain Tab from the QuickDeck question, and Tab in any other box, are left to normal
        // handling.
        return false;
    }
    default: return false;
    }
}

// ---- Pasting ----

bool TFEditor::QMemoPaste(const QMimeData& data, rvf::Document& pasted)
{
    const bool hasText = richview::canReadMimeData(data);
    // PasteRule decides from the no-check switch, the presence of an image and readable rich text
    // whether to refuse the paste, strip its pictures or accept it.
    switch (PasteRule(Globals().NoPasteCheckSwitch, data.hasImage(), hasText)) {
    // A refusal returns false before the size check, so nothing is pasted.
    case TPasteRule::Refuse: ShowWarning(wpGraphicsPasting, GraphicsPasteTitle, GraphicsPasteWarning(false)); return false;
    case TPasteRule::WithoutPictures:
        ShowWarning(wpGraphicsPasting, GraphicsPasteTitle, GraphicsPasteWarning(true));
        // The pictures are removed from pasted in place, and the size check below then measures
        // the remaining plain text.
        richview::removePictures(pasted);
        break;
    case TPasteRule::Normal: break;
    }
    return PasteFits(pasted.plainText().size());
}

void TFEditor::PasteSpecial1Click()
{
    // Plain clipboard text goes into whichever of these boxes has focus; with focus anywhere else,
    // or text that does not fit, nothing happens.
    std::vector<richview::RichEdit*> order{QuickDeck->QQDMemo, QuickDeck->AQDMemo, Question->QMemo, Answer->AMemo};
    order.insert(order.end(), Answer->EFIB.begin(), Answer->EFIB.end());
    order.insert(order.end(), Question->EMC.begin(), Question->EMC.end());
    order.insert(order.end(), Hints->Hints.Boxes.begin(), Hints->Hints.Boxes.end());
    order.insert(order.end(), Hints->Comments.Boxes.begin(), Hints->Comments.Boxes.end());
    const QWidget* focus = focusWidget();
    const auto focused = std::find(order.begin(), order.end(), focus);
    // The size check uses the length of the clipboard's plain text.
    if (focused != order.end() && PasteFits(QApplication::clipboard()->text().size()))
        (*focused)->pastePlainText();
}
