#include "shell/TFMain.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Picker.h"
#include "deck/ProductInfo.h"
#include "deck/SelectionPools.h"
#include "editor/EditorState.h"
#include "editor/TFEditor.h"
#include "platform/Prompt.h"
#include "study/AnswerSeam.h"
#include "study/TFQuestion.h"

// The main window's commands that edit, insert, delete, copy or add a pair
// from a study session; the study windows' pop-up menus call them too.

void TFMain::WirePairCommands()
{
    Wire(EditCurrentPair, &TFMain::EditCurrentPairClick);
    Wire(InsertNewPair, &TFMain::InsertNewPairClick);
    Wire(AddPairAtEnd, &TFMain::AddPairAtEndClick);
    Wire(CopyCurrentQAPair1, &TFMain::CopyCurrentQAPair1Click);
    Wire(CopyCurrentQAPairtoEndofDeck1, &TFMain::CopyCurrentQAPair1Click);
    Wire(DeleteCurrentPair, &TFMain::DeleteCurrentPairClick);
}

namespace {

// Shows the editor for a pair command of the study session, existingPair
// loading the current pair. An editor already on screen keeps the pair it
// shows, with its edits, which the command stores first as the editor's own
// button does, and the study pair the session returns to. True when the
// editor was shown now.
bool ShowEditorForCommand(TFMain& main, bool existingPair)
{
    TDeckSession& deck = Deck();
    if (!main.EditorBusy)
        deck.EditorPairNo = deck.CurrentPairNo;
    if (EditorState().EditorShown)
        return false;
    if (existingPair)
        EditorState().AddingPair = false;
    main.FEditor->ShowEditor();
    return true;
}

} // namespace

TFEditor* TFMain::EditorForDeck()
{
    if (DeckWriteProtected())
        return nullptr;
    if (!FEditor)
        SetupEditor();
    return FEditor;
}

void TFMain::EditCurrentPairClick()
{
    if (EditorForDeck())
        ShowEditorForCommand(*this, true);
}

void TFMain::InsertNewPairClick()
{
    if (!EditorForDeck())
        return;
    // A pair loaded only now holds nothing to store.
    if (ShowEditorForCommand(*this, false))
        EditorState().PairEdited = false;
    FEditor->BBAddPairClick();
}

void TFMain::AddPairAtEndClick()
{
    if (!EditorForDeck())
        return;
    ShowEditorForCommand(*this, false);
    FEditor->BBAddAtEndClick();
}

void TFMain::CopyCurrentQAPair1Click()
{
    if (!EditorForDeck())
        return;
    ShowEditorForCommand(*this, true);
    FEditor->BBCopyPairToClick(false);
}

void TFMain::DeleteCurrentPairClick()
{
    TDeckSession& deck = Deck();
    const bool questionShown = FQuestion && FQuestion->isVisible();
    if (SetUp().ConfirmDelete == 1
        && platform::showMessage(ApplicationTitle, QStringLiteral("Are you sure you want to delete the current pair?"),
               platform::MsgButtons::YesNo, platform::MsgIcon::Warning)
            != platform::MsgAnswer::Yes)
        return;
    if (!DeckStillOpen() || !EditorForDeck())
        return;
    deck.EditorPairNo = deck.CurrentPairNo - (deck.CurrentPairNo == deck.PairCount ? 1 : 0);
    // The editor neither asks again nor shows itself.
    deck.NewlyOpened = true;
    FEditor->BBDeletePairClick();
    if (!deck.DeckOpen)
        return;
    // The study window is shown again on a pair that may be studied; hiding it records nothing.
    deck.DeckOpen = false;
    if (questionShown)
        FQuestion->HideWindow();
    else if (AnswerWindowSeam().Visible && AnswerWindowSeam().Visible() && AnswerWindowSeam().Hide)
        AnswerWindowSeam().Hide();
    deck.DeckOpen = true;
    deck.CurrentPairNo = std::clamp(deck.EditorPairNo, 1, deck.PairCount);
    while (DeckStillOpen() && deck.PairStatus[size_t(deck.CurrentPairNo)] > psPriority)
        PickNextPair();
    ShowQuestionWindow();
}
