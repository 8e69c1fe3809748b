/*
 * Drives the real editor window, built through EditorFixture, on a four-pair deck holding three
 * unknown words. The tests cover live spelling marks on every rich box, the pop-up menu's
 * corrections, correction while typing, the thesaurus, the pair and deck spelling checks, find and
 * replace, and the cases with no dictionary and with a write-protected deck. Each test queues its
 * expected dialogs and messages on the fixture's prompt before acting, then checks the text of the
 * boxes, the stored deck cells and the current pair.
 */
#include "EditorFixture.h"

#include "editor/EditorSpellCheck.h"
#include "editor/HintsPage.h"
#include "editor/QuickDeckPage.h"
#include "editor/TFFind.h"
#include "platform/SpellingPrompts.h"
#include "richview/LiveSpelling.h"
#include "richview/SpellingService.h"
#include "shell/ModalResult.h"
#include "support/SpellingEnvironment.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

namespace {

using namespace platform::spelling;
using platform::MsgAnswer;

// The editor on a deck with words the small test dictionary does not know.
class EditorSpelling : public EditorFixture {
protected:
    // Passes two extra ini lines to the base fixture before the editor is built.
    EditorSpelling()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
    }

    // Pair 1's question part puts "a quick hint" in the first hint box ahead of the question
    // "hello wrold". The unknown words are "wrold" in pair 1, "jumsp" in pair 3 and "dgo" in pair
    // 4.
    static QByteArray Lines()
    {
        return "Q1=<HC1>a quick hint%hello wrold\r\nA1=the answer\r\n"
               "Q2=the lazy dog\r\nA2=a brown fox\r\n"
               "Q3=the fox jumsp\r\nA3=a fox\r\n"
               "Q4=a cat\r\nA4=the dgo\r\n";
    }
    StoringEditor* open() { return editStored(Lines()); }

    // Waits for the background checks to finish first, so the list reads the finished result.
    static QStringList Marks(richview::RichEdit* box)
    {
        richview::Spelling().WaitForLiveChecks();
        return box->findChild<richview::LiveSpelling*>()->misspelledWords();
    }
    static platform::DialogResult Change(const QString& word) { return {saChange, {{QStringLiteral("Replacement"), word}}}; }

    SpellingEnvironment spelling{env};
};

} // namespace

// All 22 rich boxes must have live checking on. Selecting characters 6 to 11 of "hello wrold" and
// typing "world" clears the mark and marks the pair edited.
TEST_F(EditorSpelling, EveryRichBoxIsCheckedLiveAndAnEditClearsItsMark)
{
    TFEditor* editor = open();
    EXPECT_EQ(editor->RichBoxes().size(), 22u);
    for (richview::RichEdit* box : editor->RichBoxes())
        EXPECT_TRUE(box->findChild<richview::LiveSpelling*>()->active());
    EXPECT_EQ(Marks(editor->Question->QMemo), QStringList{"wrold"});
    EXPECT_EQ(Marks(editor->QuickDeck->QQDMemo), QStringList{"wrold"});
    EXPECT_TRUE(Marks(editor->Hints->Hints.Boxes[0]).isEmpty());
    EXPECT_TRUE(
        editor->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/editor-livespelling.png")));

    QTextCursor cursor(editor->Question->QMemo->document());
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    editor->Question->QMemo->setTextCursor(cursor);
    TypeText(editor->Question->QMemo, QStringLiteral("world"));
    EXPECT_TRUE(Marks(editor->Question->QMemo).isEmpty());
    EXPECT_TRUE(EditorState().PairEdited);
}

// With live spelling off, the boxes are left unmarked. The spelling pop-up then returns false and
// adds nothing, which leaves the editor's own menu of more than five items in use.
TEST_F(EditorSpelling, WithLiveSpellingOffTheBoxesWaitAndThePopUpKeepsItsItems)
{
    platform::SpellerOptions options = richview::Spelling().Options();
    options.LiveSpelling = false;
    richview::Spelling().SetOptions(options);
    TFEditor* editor = open();
    EXPECT_FALSE(editor->Question->QMemo->findChild<richview::LiveSpelling*>()->active());
    EXPECT_TRUE(Marks(editor->Question->QMemo).isEmpty());
    QMenu menu;
    const QTextCursor wrold = editor->Question->QMemo->cursorForPosition({1, 1});
    EXPECT_FALSE(editor->RVAPopupMenu1Popup(editor->Question->QMemo, editor->Question->QMemo->cursorRect(wrold).center(), menu));
    EXPECT_TRUE(menu.isEmpty());
    EXPECT_TRUE(editor->RVAPopupMenu1->actions().size() > 5);
}

// Marks is called first so the pop-up sees finished marks. Position 8 falls inside "wrold". The
// correction also reaches the QuickDeck box, which shows the same question. Once the word is
// fixed, the same click gets the ordinary menu.
TEST_F(EditorSpelling, ThePopUpOnAMisspelledWordOffersItsCorrections)
{
    TFEditor* editor = open();
    richview::RichEdit* box = editor->Question->QMemo;
    Marks(box);
    QTextCursor inWord(box->document());
    inWord.setPosition(8);
    QMenu menu;
    ASSERT_TRUE(editor->RVAPopupMenu1Popup(box, box->cursorRect(inWord).center(), menu));
    EXPECT_EQ(box->textCursor().selectedText(), QStringLiteral("wrold"));
    QAction* world = nullptr;
    for (QAction* item : menu.actions())
        world = item->text() == u"world" ? item : world;
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(menu.actions().last()->text(), QStringLiteral("&Ignore All"));
    world->trigger();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("hello world"));
    EXPECT_EQ(editor->QuickDeck->QQDMemo->toPlainText(), QStringLiteral("hello world"));
    EXPECT_TRUE(EditorState().PairEdited);

    // A click beside every misspelled word gets the ordinary menu.
    QMenu ordinary;
    EXPECT_FALSE(editor->RVAPopupMenu1Popup(box, box->cursorRect(inWord).center(), ordinary));
}

// A known typo is replaced when a space or Return ends the word. With LiveCorrect off, the same
// typo is left as typed.
TEST_F(EditorSpelling, KnownTyposAreCorrectedAsTheWordEnds)
{
    TFEditor* editor = open();
    richview::RichEdit* box = editor->Hints->Comments.Boxes[1];
    box->setFocus();
    TypeText(box, QStringLiteral("teh"));
    PressKey(box, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    TypeText(box, QStringLiteral("wrold"));
    PressKey(box, Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("the world"));

    platform::SpellerOptions options = richview::Spelling().Options();
    options.LiveCorrect = false;
    richview::Spelling().SetOptions(options);
    TypeText(box, QStringLiteral(" teh"));
    PressKey(box, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("the world teh "));
}

// Position 3 lies inside "quick" in "a quick hint". The thesaurus action works on the focused box
// and puts the dialog's replacement in place of that word.
TEST_F(EditorSpelling, TheThesaurusServesTheFocusedBox)
{
    TFEditor* editor = open();
    richview::RichEdit* box = editor->Hints->Hints.Boxes[0];
    box->setFocus();
    QTextCursor cursor(box->document());
    cursor.setPosition(3);
    box->setTextCursor(cursor);
    prompt.expectDialog(ThesaurusDialog, {DialogOK, {{QStringLiteral("Replacement"), QStringLiteral("speedy")}}});
    QAction* thesaurus = nullptr;
    for (QAction* item : editor->RVAPopupMenu1->actions())
        thesaurus = item->text() == u"Thesaurus" ? item : thesaurus;
    ASSERT_NE(thesaurus, nullptr);
    EXPECT_TRUE(thesaurus->isEnabled());
    thesaurus->trigger();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("a speedy hint"));
}

// Starting from Hints, the hints group has no unknown word, so the first prompt asks to continue.
// Yes moves on to the question's "wrold", and the window returns to the Hints page at the end.
TEST_F(EditorSpelling, SpellCheckPairGoesThroughTheGroupsFromTheShownPage)
{
    TFEditor* editor = open();
    EXPECT_TRUE(editor->TPanel1->BBSpellPair->isEnabled());
    editor->TabSet->setCurrentIndex(epHints);
    prompt.expectMessage(QStringLiteral("Continue Spelling Check?"), MsgAnswer::Yes)
        .expectDialog(SpellingDialog, Change(QStringLiteral("world")))
        .expectMessage(QStringLiteral("Spelling"), MsgAnswer::OK, QStringLiteral("The spelling check is complete."));
    editor->TPanel1->BBSpellPair->click();
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("hello world"));
    EXPECT_EQ(editor->PageIndex(), epHints);
    EXPECT_TRUE(EditorState().PairEdited);
}

// The deck check through the main menu changes pairs 1 and 4 and ignores "jumsp" in pair 3, which
// keeps its text. It then hides the editor, clears the busy flag and restores the current pair.
TEST_F(EditorSpelling, TheDeckCheckCorrectsAndStoresOnlyThePairsItChanged)
{
    auto* editor = open();
    editor->BBCloseClick();
    Deck().CurrentPairNo = 2;
    editor->modes.clear();
    prompt.expectDialog(SpellingDialog, Change(QStringLiteral("world")))
        .expectDialog(SpellingDialog, {saIgnore, {}})
        .expectDialog(SpellingDialog, Change(QStringLiteral("dog")))
        .expectMessage(QStringLiteral("Spelling"), MsgAnswer::OK);
    ASSERT_TRUE(main->VndSpellCheckCurrentDeck->isEnabled());
    main->VndSpellCheckCurrentDeck->trigger();
    EXPECT_EQ(editor->modes, (std::vector<int>{0, 0}));
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(0, pcQText), QStringLiteral("hello world"));
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(2, pcQText), QStringLiteral("the fox jumsp"));
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(3, pcAText), QStringLiteral("the dog"));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(main->EditorBusy);
    EXPECT_EQ(Deck().CurrentPairNo, 2);
}

// "the" first occurs in pair 1's answer, since its question has none. Replace stores the change
// and moves on to pair 2's question.
TEST_F(EditorSpelling, FindAndReplaceWorkInTheEditorsBoxesAndPages)
{
    main->CreateFindWindow();
    auto* editor = open();
    editor->TPanel1->BBFind->click();
    TFFind* find = main->FFind;
    ASSERT_TRUE(find->isVisible());
    EXPECT_FALSE(find->BBFindNext->isEnabled());
    find->EFind->setPlainText(QStringLiteral("the"));
    find->EReplace->setPlainText(QStringLiteral("THE"));
    find->FindNew();
    EXPECT_EQ(editor->PageIndex(), epAnswer);
    EXPECT_EQ(editor->Answer->AMemo->textCursor().selectedText(), QStringLiteral("the"));
    find->BBReplaceClick();
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(0, pcAText), QStringLiteral("THE answer"));
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    EXPECT_EQ(editor->PageIndex(), epQuestion);
    EXPECT_EQ(editor->Question->QMemo->textCursor().selectedText(), QStringLiteral("the"));
    EXPECT_EQ(editor->modes, std::vector<int>{0});

    // Closing the editor closes the find window; a closed editor is searched no more.
    editor->BBCloseClick();
    EXPECT_FALSE(find->isVisible());
    find->FindNextNew(false);
    EXPECT_FALSE(editor->isVisible());
}

// Opening the editor from the Search menu starts at pair 1, keeps pair 3 as the editor's pair
// number and shows the find window.
TEST_F(EditorSpelling, TheSearchMenuOpensTheEditorAtPairOneWithFindReplace)
{
    main->CreateFindWindow();
    EditorFixture::open(writeDeck(QStringLiteral("Search.qzs"), Lines()));
    Deck().CurrentPairNo = 3;
    ASSERT_TRUE(main->SerOpenEditorSearch->isEnabled());
    main->SerOpenEditorSearch->trigger();
    ASSERT_NE(main->FEditor, nullptr);
    EXPECT_TRUE(main->FEditor->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_EQ(Deck().EditorPairNo, 3);
    EXPECT_TRUE(main->FFind->isVisible());
}

// Without a dictionary, only one message is shown, at opening. No word is marked, and the pair
// check completes at once with the text unchanged.
TEST_F(EditorFixture, WithoutADictionaryTheEditorSaysSoOnceAndWorksWithoutSpelling)
{
    SpellingEnvironment spelling(env, false);
    prompt.expectMessage(QStringLiteral("Spell Checker"), MsgAnswer::OK, QStringLiteral("No spelling dictionary is installed"));
    TFEditor* editor
        = edit(writeDeck(QStringLiteral("NoDictionary.qzs"), "Q1=hello wrold\r\nA1=qqzz\r\nQ2=b\r\nA2=c\r\nQ3=d\r\nA3=e\r\n"));
    ASSERT_NE(editor, nullptr);
    richview::Spelling().WaitForLiveChecks();
    EXPECT_TRUE(editor->Question->QMemo->findChild<richview::LiveSpelling*>()->misspelledWords().isEmpty());
    prompt.expectMessage(QStringLiteral("Spelling"), MsgAnswer::OK, QStringLiteral("The spelling check is complete."));
    editor->TPanel1->BBSpellPair->click();
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("hello wrold"));
}

// With the deck read-only, each menu item only shows the write-protect warning, and no editor
// window is created.
TEST_F(EditorSpelling, ADeckOnAWriteProtectedDiskIsNeitherCheckedNorSearched)
{
    EditorFixture::open(writeDeck(QStringLiteral("Protected.qzs"), Lines()));
    Deck().ReadOnlyDeck = true;
    for (QAction* item : {main->VndSpellCheckCurrentDeck, main->SerOpenEditorSearch}) {
        prompt.expectMessage(
            QStringLiteral("Write-Protected Disk Warning"), MsgAnswer::OK, QStringLiteral(" It cannot be edited"));
        item->trigger();
    }
    EXPECT_EQ(main->FEditor, nullptr);
}
