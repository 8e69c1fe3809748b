/*
 * Tests that the main window's commands reaching the editor while a pair is being edited keep
 * those edits and store them only in the pair they were loaded from. editFrom writes and opens a
 * deck, sets the studied pair and edits it through EditCurrentPair. question() reads a pair's text
 * from the deck table and onDisk() reads the file's bytes. The table-driven tests loop over cases
 * under SCOPED_TRACE; each case clears DeckChanged and closes the deck at its end, so the next one
 * starts with no deck and no save question.
 */
#include "EditorFixture.h"

#include "deck/DeckDocuments.h"
#include "deck/ProductInfo.h"
#include "editor/PairStore.h"
#include "editor/TFCopyPair.h"
#include "settings/OptionsReopen.h"
#include "shell/MainBlock.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

// The main window's commands that reach the editor while it is on screen
// with a pair being edited: none may lose the edits or store them elsewhere.

namespace {

using platform::MsgAnswer;

class EditorOverSession : public EditorFixture {
protected:
    EditorOverSession()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
        // The long-lived windows include the question window these tests expect to see again after
        // the editor closes.
        CreateLongLivedWindows(*main, {QStringLiteral("quorvane")});
    }
    // Opens a deck of numbered pairs, studies pair studied and edits it from there.
    TFEditor* editFrom(int pairs, int studied)
    {
        source = writeDeck(QStringLiteral("Over.qzs"), NumberedPairs(pairs));
        open(source);
        Deck().CurrentPairNo = studied;
        main->EditCurrentPair->trigger();
        // Lets the editor's showing finish before the caller works with it.
        QApplication::processEvents();
        return main->FEditor;
    }
    // Table rows count from 0, so pair 2 is row 1.
    QString question(int pairNo) const { return DeckDocuments().DeckTable->cellText(pairNo - 1, pcQText); }
    QByteArray onDisk(const QString& file) const { return env.readFile(file); }

    QString source;
};

// Each go-to command, issued while the editor is open, only moves the focus to the editor's go-to
// box. Neither the pair nor the windows change until the editor's own go-to stores pair 2 and
// loads pair 7.
TEST_F(EditorOverSession, GoingToAPairOnlyLeadsToTheEditorsGoToBox)
{
    const struct {
        const char* name;
        // A pointer to TFMain's action member lets one loop reach each command; GoToPairClick then
        // gets the action as its sender.
        QAction* TFMain::*item;
    } commands[] = {
        {"go to pair", &TFMain::GoToPair},
        {"go to previous pair", &TFMain::GoToPreviousPair1},
        {"find pair", &TFMain::SerFindPair},
        {"find next pair", &TFMain::SerFindNextPair},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        TFEditor* editor = editFrom(8, 4);
        editor->TPanel1->BBDown->click();
        editor->TPanel1->BBDown->click();
        ASSERT_EQ(Deck().CurrentPairNo, 2);
        Retype(editor->Question->QMemo, QStringLiteral("Edited two"));
        main->GoToPairClick(main.get()->*command.item);
        EXPECT_EQ(Deck().CurrentPairNo, 2);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_FALSE(main->FQuestion->isVisible());
        EXPECT_TRUE(editor->TPanel1->EGoToPair->hasFocus());
        // The editor's own go-to stores the pair first.
        editor->TPanel1->EGoToPair->setText(QStringLiteral("7"));
        editor->TPanel1->BBGoToPair->click();
        EXPECT_EQ(Deck().CurrentPairNo, 7);
        EXPECT_EQ(question(2), QStringLiteral("Edited two"));
        EXPECT_EQ(question(7), QStringLiteral("Question 7"));
        EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("Question 7"));
        editor->TPanel1->BBClose->click();
        EXPECT_EQ(Deck().CurrentPairNo, 4);
        // Cleared so the deck close below raises no save question, since none is scripted.
        Deck().DeckChanged = false;
        main->FileExitQAClick();
    }
}

// The session's pair is moved to 7 under the editor, yet the store still goes to pair 2, whose
// text the boxes hold, and pairs 7 and 8 stay untouched.
TEST_F(EditorOverSession, AStoreGoesOnlyToThePairTheBoxesWereLoadedFrom)
{
    TFEditor* editor = editFrom(8, 2);
    Retype(editor->Question->QMemo, QStringLiteral("Edited two"));
    // Whatever moved the session's pair meanwhile, the boxes hold pair 2.
    Deck().CurrentPairNo = 7;
    editor->TPanel1->BBUp->click();
    EXPECT_EQ(question(2), QStringLiteral("Edited two"));
    EXPECT_EQ(question(7), QStringLiteral("Question 7"));
    EXPECT_EQ(question(8), QStringLiteral("Question 8"));
}

// Inserting, adding at the end and copying to the end each add a ninth pair. The pending edit is
// stored first and written to disk with the change of rows, and closing the editor returns to the
// studied pair 4.
TEST_F(EditorOverSession, PairCommandsStoreThePairOnScreenAndKeepThePlaceToReturnTo)
{
    // Each adds a pair to the eight.
    const struct {
        const char* name;
        QAction* TFMain::*item;
        std::function<void(ScriptedPrompt&)> script;
    } commands[] = {
        {"insert new pair", &TFMain::InsertNewPair, nullptr},
        {"add pair at end", &TFMain::AddPairAtEnd, nullptr},
        {"copy pair to end of deck", &TFMain::CopyCurrentQAPairtoEndofDeck1,
            [](ScriptedPrompt& prompt) {
                // Copying raises a dialog, answered with the end of the deck as the place.
                prompt.expectDialog(CopyPairDialogName, {int(TCopyChoice::EndOfDeck), {}});
            }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        TFEditor* editor = editFrom(8, 4);
        editor->TPanel1->BBDown->click();
        editor->TPanel1->BBDown->click();
        Retype(editor->Question->QMemo, QStringLiteral("Edited two"));
        // Scripted before the trigger, because the dialog is raised from inside it.
        if (command.script)
            command.script(prompt);
        (main.get()->*command.item)->trigger();
        EXPECT_EQ(Deck().PairCount, 9);
        EXPECT_EQ(question(2), QStringLiteral("Edited two"));
        // The row change wrote the deck, the edit with it.
        EXPECT_TRUE(onDisk(source).contains("Q2=Edited two"));
        editor->TPanel1->BBClose->click();
        EXPECT_EQ(Deck().CurrentPairNo, 4);
        EXPECT_TRUE(main->FQuestion->isVisible());
        Deck().DeckChanged = false;
        main->FileExitQAClick();
    }
}

// Every path that closes the deck asks about the unsaved edit. Yes writes it to the file, No
// leaves the file byte for byte as it was, and Cancel keeps the deck, the editor and the edit in
// the deck table. EditorBusy and the editor's visibility follow whether the deck closed.
TEST_F(EditorOverSession, EveryCloseOfTheDeckStoresOrAsksAboutTheEditsOnScreen)
{
    const QString other = writeDeck(QStringLiteral("Other.qzs"), NumberedPairs(3));
    const struct {
        const char* name;
        std::function<void(TFMain&)> close;
        MsgAnswer answer;
        bool written;
        bool deckClosed;
    } paths[] = {
        {"deck close, saved", [](TFMain& m) { m.FileExitQAClick(); }, MsgAnswer::Yes, true, true},
        {"deck close, not saved", [](TFMain& m) { m.FileExitQAClick(); }, MsgAnswer::No, false, true},
        {"deck close, cancelled", [](TFMain& m) { m.FileExitQAClick(); }, MsgAnswer::Cancel, false, false},
        {"options reopen", [](TFMain& m) { ReopenDeckOnSamePair(m); }, MsgAnswer::Yes, true, true},
        {"open of another deck",
            [&other](TFMain& m) {
                m.OpenCommandLineDecks({QStringLiteral("quorvane"), other});
            },
            MsgAnswer::Yes, true, true},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        TFEditor* editor = editFrom(5, 3);
        // Taken before the edit, so that a refused or declined save can be compared with the
        // file's exact bytes.
        const QByteArray before = onDisk(source);
        Retype(editor->Question->QMemo, QStringLiteral("Edited three"));
        prompt.expectMessage(ApplicationTitle, path.answer, QStringLiteral("Some unsaved edits have been made"));
        path.close(*main);
        EXPECT_EQ(onDisk(source).contains("Q3=Edited three"), path.written);
        if (!path.written) {
            EXPECT_EQ(onDisk(source), before);
        }
        // The editor closes with the deck, and the program may end again.
        EXPECT_EQ(editor->isVisible(), !path.deckClosed);
        EXPECT_EQ(main->EditorBusy, !path.deckClosed);
        if (path.deckClosed)
            continue;
        EXPECT_EQ(question(3), QStringLiteral("Edited three"));
        editor->TPanel1->BBClose->click();
        Deck().DeckChanged = false;
        main->FileExitQAClick();
    }
}

// A 5000-character answer is refused on storing. The deck close then stops: the deck stays open,
// the editor keeps the text and the file is unchanged. The main window's own close also returns
// false while the editor is open.
TEST_F(EditorOverSession, ACloseWhoseStoreIsRefusedKeepsTheDeckAndTheEdits)
{
    TFEditor* editor = editFrom(5, 3);
    const QByteArray before = onDisk(source);
    Retype(editor->Answer->AMemo, QString(5000, u'a'));
    prompt.expectMessage(QStringLiteral("Answer Section Too Large"), MsgAnswer::OK);
    main->FileExitQAClick();
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Answer->AMemo->toPlainText().size(), 5000);
    EXPECT_EQ(onDisk(source), before);
    // The program's own close is refused while the editor is open, and loses nothing either.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Answer->AMemo->toPlainText().size(), 5000);
}

} // namespace
