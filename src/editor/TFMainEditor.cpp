/*
 * Wires the main window's editor menu items, makes the deck editor on demand and switches the main
 * window's commands while the editor is shown. The pair-moving items click the editor panel's own
 * buttons, so they run the buttons' code, and do nothing before an editor exists. SetupEditor also
 * lets the answer window bring the editor back after a preview.
 */
#include "shell/TFMain.h"

#include "deck/DeckSession.h"
#include "editor/EditorPanel.h"
#include "editor/EditorState.h"
#include "editor/TFEditor.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "study/TFAnswer.h"

#include <QMenu>
#include <QToolButton>

// The main window's commands that open and steer the deck editor.

void TFMain::WireEditorCommands()
{
    Wire(EditFileInQV, &TFMain::EditFileInQVClick);
    Wire(ENextPair, &TFMain::ENextPairClick);
    Wire(EPreviousPair, &TFMain::EPreviousPairClick);
    Wire(ELastPair, &TFMain::ELastPairClick);
    Wire(EFirstPair, &TFMain::EFirstPairClick);
    Wire(MoveToMemo, &TFMain::MoveToMemoClick);
}

void TFMain::SetupEditor()
{
    FEditor = new TFEditor(this);
    // A new editor starts with no plain pair being edited.
    EditorState().EditedPlainPairNo = 0;
    // A preview from the editor ends in the answer window, which shows the editor again.
    if (FAnswer)
        FAnswer->ShowEditor = [this] { FEditor->ShowEditor(); };
}

bool TFMain::DeckWriteProtected()
{
    const TDeckSession& deck = Deck();
    if (!deck.ReadOnlyDeck)
        return false;
    // Shown on each refused attempt; the caller gets true and does not open the editor.
    platform::showMessage(QStringLiteral("Write-Protected Disk Warning"),
        deck.SourceFile + QStringLiteral(" is located on a write-protected or read-only disk (perhaps a CDROM).")
            + QStringLiteral(" It cannot be edited"),
        platform::MsgButtons::OK, platform::MsgIcon::Information);
    return true;
}

void TFMain::EditFileInQVClick()
{
    TDeckSession& deck = Deck();
    // An editor is made only for a writable deck with no unsaved change. An editor made earlier is
    // reused, but a read-only deck still refuses below.
    if (!DeckWriteProtected() && !FEditor && !deck.DeckChanged)
        SetupEditor();
    if (deck.ReadOnlyDeck || !FEditor) {
        // Refused, a deck opened for editing is studied as any other.
        deck.OpenForEditing = false;
        return;
    }
    // The study pair is kept in EditorPairNo before the session's pair is set to 1, where the
    // editor opens.
    deck.EditorPairNo = deck.CurrentPairNo;
    deck.CurrentPairNo = 1;
    FEditor->ShowEditor();
}

void TFMain::ENextPairClick()
{
    // click() runs the button's own handler, with its checks, as if the user pressed it.
    if (FEditor)
        FEditor->TPanel1->BBUp->click();
}

void TFMain::EPreviousPairClick()
{
    if (FEditor)
        FEditor->TPanel1->BBDown->click();
}

void TFMain::ELastPairClick()
{
    if (FEditor)
        FEditor->TPanel1->BBEnd->click();
}

void TFMain::EFirstPairClick()
{
    if (FEditor)
        FEditor->TPanel1->BBStart->click();
}

void TFMain::MoveToMemoClick()
{
    if (FEditor)
        FEditor->MoveToMemoClick();
}

void TFMain::SetEditorCommands(bool editorShown)
{
    // With the editor shown, the study commands are off and only the five pair-moving items are
    // on; hiding the editor swaps them back.
    const bool on = !editorShown;
    for (QMenu* menu : {File1, Search1, Options1, Vindale1, Demo1})
        SetMenuEnabled(menu, on);
    for (QAction* item : {EditCopyQ, EditCopyA, EditCopyBoth, EditFileInQV, CopyCurrentQAPair1, EditToggleBrowse, EditCurrentPair,
             DeleteCurrentPair, ShowMyAnswer1, ClickHorCButton})
        SetItemEnabled(item, on);
    for (QAction* item : {MoveToMemo, ENextPair, EPreviousPair, EFirstPair, ELastPair})
        SetItemEnabled(item, editorShown);
    for (QToolButton* button :
        {SBFileOpen, SBSubjectOutline, SBFileNew, SBFileSave, SBEditCurrentPair, SBInsertPair, SBInsertAtEnd, SBCopyCurrentPair})
        SetButtonEnabled(button, on);
    const QString& intro = Deck().IntroFile;
    // Replay Intro is on only when not editing and when the deck names an intro file that resolves
    // to an existing file.
    SetButtonEnabled(SBReplayIntro, on && !intro.isEmpty() && !platform::winpath::resolveExisting(intro).isEmpty());
}
