/*
 * Connects the main window's study actions to handlers that forward each command to the question
 * window or to the answer window through the answer seam. Each seam member is an optional function
 * that is checked before it is called, so a missing member quietly skips that side. Browse mode is
 * entered and left by swapping pair numbers and the previous mode in the set-up, so each side
 * resumes where it was left. Several handlers return early when there is no question window or the
 * deck is no longer open.
 */
#include "shell/TFMain.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Picker.h"
#include "deck/SelectionPools.h"
#include "editor/EditorState.h"
#include "editor/TFEditor.h"
#include "study/AnswerSeam.h"
#include "study/StudyState.h"
#include "study/TFQuestion.h"

#include <QToolButton>

// The main window's commands that act on the study windows: browse mode,
// go-to, the hint and answer buttons behind hidden shortcuts, the status-bar
// reset, the introduction and the end of a test.

void TFMain::WireStudyCommands()
{
    // Each wired action also gets its entry in m_items flagged as built.
    const auto wire = [this](QAction* item, auto handler) {
        connect(item, &QAction::triggered, this, handler);
        m_items[item].built = true;
    };
    wire(EditToggleBrowse, &TFMain::EditToggleBrowseClick);
    wire(GoToPair, [this] { GoToPairClick(GoToPair); });
    wire(GoToPreviousPair1, [this] { GoToPairClick(GoToPreviousPair1); });
    wire(ClickHorCButton, &TFMain::ClickHorCButtonClick);
    wire(ShowMyAnswer1, &TFMain::ShowMyAnswer1Click);
    wire(ResetCurrentStats1, &TFMain::ResetCurrentStats1Click);
    wire(SaveTestExit1, &TFMain::SaveTestExit1Click);
    // The introduction button has no menu item of its own.
    auto* replay = new QAction(SBReplayIntro->toolTip(), this);
    replay->setObjectName(QStringLiteral("ReplayIntro"));
    // The new action gets a default entry first, so wire can flag it as built like the menu items.
    m_items.insert(replay, ItemState{});
    wire(replay, &TFMain::SBReplayIntroClick);
    m_buttonTarget[SBReplayIntro] = replay;
    // Clicks on the tool button fire the action, so the button and the action share one handler.
    connect(SBReplayIntro, &QToolButton::clicked, replay, &QAction::trigger);
}

void TFMain::ShowQuestionWindow()
{
    if (FQuestion && Deck().DeckOpen)
        FQuestion->ShowWindow();
}

void TFMain::EditToggleBrowseClick()
{
    TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    if (!FQuestion || !DeckStillOpen())
        return;
    const auto hideStudyWindows = [this] {
        FQuestion->HideWindow();
        if (AnswerWindowSeam().Visible && AnswerWindowSeam().Visible() && AnswerWindowSeam().Hide)
            AnswerWindowSeam().Hide();
    };
    // Leaving browse saves the browsed pair for the next entry, then restores the mode saved on
    // entry and turns scoring back on.
    if (s.QAMode == qmBrowse) {
        s.ExitBrowseQNumber = deck.CurrentPairNo;
        hideStudyWindows();
        s.QAMode = s.PriorityFromBrowse;
        s.Unscored = false;
        // The saved entry pair is pulled into range. With 10 pairs, 12 becomes 10. With 0 pairs,
        // max keeps the upper bound at 1, so the clamp range stays valid.
        deck.CurrentPairNo = std::clamp(s.EnterBrowseQNumber, 1, std::max(deck.PairCount, 1));
        // Pair 1 gets a fresh pick; any other restored pair only has the pools rebuilt around it.
        if (deck.CurrentPairNo == 1)
            PickNextPair();
        else
            BuildSelectionPools();
    } else {
        s.EnterBrowseQNumber = deck.CurrentPairNo;
        s.PriorityFromBrowse = s.QAMode;
        s.QAMode = qmBrowse;
        s.Unscored = true;
        // A saved exit pair outside 1..PairCount, such as 0 or 11 with 10 pairs, falls back to
        // pair 1.
        deck.CurrentPairNo = s.ExitBrowseQNumber >= 1 && s.ExitBrowseQNumber <= deck.PairCount ? s.ExitBrowseQNumber : 1;
        hideStudyWindows();
    }
    ShowQuestionWindow();
}

void TFMain::GoToPairClick(QAction* item)
{
    if (!FQuestion || !DeckStillOpen())
        return;
    // A pair on the editor's screen is stored only by the editor's own moves.
    if (FEditor && EditorState().EditorShown) {
        FEditor->FocusGoToPair();
        return;
    }
    const TAnswerWindowSeam& answer = AnswerWindowSeam();
    // The answer window counts as up only if the seam can report visibility and hide it for a
    // go-to; only then is it shown again afterwards.
    const bool answerUp = answer.Visible && answer.Visible() && answer.HideForMainGoTo;
    if (answerUp)
        answer.HideForMainGoTo();
    // Only the listed actions choose another kind; every other action, including GoToPair, asks
    // for a numbered go-to.
    const TFQuestion::TGoTo command = item == GoToPreviousPair1 ? TFQuestion::TGoTo::Previous
        : item == SerFindPair                                   ? TFQuestion::TGoTo::Find
        : item == SerFindNextPair                               ? TFQuestion::TGoTo::FindNext
                                                                : TFQuestion::TGoTo::Number;
    FQuestion->GoToPair1Click(command);
    // A go-to given up leaves the answer where it was, not no study window at all.
    if (answerUp && DeckStillOpen() && !FQuestion->isVisible() && answer.Show)
        answer.Show();
}

void TFMain::ClickHorCButtonClick()
{
    if (!Deck().DeckOpen)
        return;
    // In the question stage the shortcut presses the hint only while it is enabled; otherwise it
    // presses the answer window's comment.
    if (Deck().QuestionStage) {
        if (FQuestion && FQuestion->SBHint->isEnabled())
            FQuestion->SBHintClick();
    } else if (AnswerWindowSeam().PressComment) {
        AnswerWindowSeam().PressComment();
    }
}

void TFMain::ShowMyAnswer1Click()
{
    if (AnswerWindowSeam().PressShowMyAnswer)
        AnswerWindowSeam().PressShowMyAnswer();
}

void TFMain::ResetCurrentStats1Click()
{
    if (FQuestion)
        FQuestion->ResetStatusBarStatistics1Click();
    // The two status bars are reset separately, so a missing question window does not stop the
    // answer side from resetting.
    if (AnswerWindowSeam().ResetStatusBarStatistics)
        AnswerWindowSeam().ResetStatusBarStatistics();
}

void TFMain::SBReplayIntroClick()
{
    SetUp().NoIntro = 0;
    ShowIntro();
    if (!DeckStillOpen())
        return;
    // After the intro, the window for the current stage comes back; without a seam Show, the
    // question window is used instead.
    if (Deck().QuestionStage || !AnswerWindowSeam().Show)
        ShowQuestionWindow();
    else
        AnswerWindowSeam().Show();
}

void TFMain::SaveTestExit1Click()
{
    SetItemEnabled(FileExitQA, true);
    if (FQuestion)
        FQuestion->close();
}
