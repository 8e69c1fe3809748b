/*
 * Exercises the Find/Replace window against the FakeEditor and a deck table built for each test.
 * open() builds the table, picks the current pair, loads it into the editor and shows the window,
 * and search() types the text. FindNew, FindNextNew and BBReplaceClick then drive the search, and
 * selection() reports where the match landed as pair/column/text. Every dialog goes through
 * ScriptedPrompt, so the answers queued with expectMessage must come in the order the window asks.
 * Globals and settings are reset around each test, and the ini file is pointed into the test
 * environment.
 */
#include "FakeEditor.h"
#include "deck/Globals.h"
#include "deck/ProgramIni.h"
#include "deck/ProgramSettings.h"
#include "editor/TFFind.h"
#include "editor/TFFindMessage.h"
#include "editor/TFFindPair.h"
#include "platform/gui/DialogOwner.h"
#include "richview/RichEdit.h"
#include "shell/ModalResult.h"
#include "support/DeckTables.h"
#include "support/Screenshots.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

using platform::MsgAnswer;
using testsupport::makeDeckTable;

namespace {

class FindFixture : public ::testing::Test {
protected:
    FindFixture()
    {
        // Both resets come before IniFile is set, so they cannot wipe the path. The window needs
        // its Editor before any search runs.
        ResetGlobals();
        ResetProgramSettings();
        Globals().IniFile = env.path(QStringLiteral("QUORVANE.INI"));
        find.Editor = &editor;
    }
    ~FindFixture() override
    {
        // Reset again, so settings the window wrote, such as FindUp, do not reach the next test.
        ResetProgramSettings();
        ResetGlobals();
    }

    void open(const std::vector<testsupport::PairCells>& pairs, int current = 1)
    {
        makeDeckTable(pairs);
        Deck().CurrentPairNo = current;
        // The editor is loaded before the window is shown, so the first search starts in the pair
        // that is current at open.
        editor.ShowEditor();
        find.ShowWindow();
    }
    // Only fills the Find box; nothing is searched until FindNew.
    void search(const QString& text) { find.EFind->setPlainText(text); }
    // What the editor has selected: pair, column of the box, and the text.
    QString selection()
    {
        // The first box with a selection wins, in the editor's box order. The category line edit
        // is tried only after every box, and "none" means nothing is selected. For example,
        // "2/1/cat" is pair 2, column 1.
        for (FakeEditor::Box& b : editor.boxes) {
            if (b.edit->textCursor().hasSelection())
                return QStringLiteral("%1/%2/%3")
                    .arg(Deck().CurrentPairNo)
                    .arg(b.column)
                    .arg(b.edit->textCursor().selectedText());
        }
        if (editor.category.lineEdit()->hasSelectedText())
            return QStringLiteral("%1/category/%2").arg(Deck().CurrentPairNo).arg(editor.category.lineEdit()->selectedText());
        return QStringLiteral("none");
    }
    // The find messages: the next one gets this answer.
    void expectMessage(int answer) { prompt.expectDialog(QStringLiteral("TFFindMessage"), {answer, {}}); }
    QString lastMessage() const
    {
        // Needs at least one message already seen, and gives it as "Title: Text".
        const auto& seen = prompt.seen().back();
        return seen.args.value(QStringLiteral("Title")).toString() + QStringLiteral(": ")
            + seen.args.value(QStringLiteral("Text")).toString();
    }

    TestEnvironment env;
    ScriptedPrompt prompt;
    testsupport::DeckTableScope deckScope;
    // Declared before find, so the window, which points at it, is destroyed first.
    FakeEditor editor;
    TFFind find{nullptr};
};

} // namespace

TEST_F(FindFixture, FindsEachMatchAcrossPairsAndPagesAndAsksAtTheEnd)
{
    // Pair 1 has no match, and pair 3 holds cat only in its graphic column, which gives no match.
    // Pair 4 matches both in "concat" and in "the CAT", since whole words and case are off.
    open({{{pcQText, QStringLiteral("nothing here")}},
        {{pcQText, QStringLiteral("a cat and a cat")}, {pcHint2, QStringLiteral("cat hint")}},
        {{pcQGraphic, QStringLiteral("cat.jpg")}}, {{pcAText, QStringLiteral("the CAT")}, {pcMC3, QStringLiteral("concat")}}});
    search(QStringLiteral("cat"));
    find.FindNew();
    EXPECT_EQ(selection(), QStringLiteral("2/1/cat"));
    EXPECT_EQ(editor.page, epQuestion);
    EXPECT_TRUE(find.BBFindNext->isEnabled());
    // Both matches in pair 2's question text read "2/1/cat", so that entry appears twice.
    QStringList found{selection()};
    for (int i = 0; i < 3; ++i) {
        find.FindNextNew(false);
        found.push_back(selection());
    }
    EXPECT_EQ(found, (QStringList{"2/1/cat", "2/1/cat", "2/5/cat", "4/9/cat"}));
    EXPECT_EQ(editor.page, epQuestion);
    // Pair 4's answer text comes after its question-page boxes, so the page switches to answer
    // here.
    find.FindNextNew(false);
    EXPECT_EQ(selection(), QStringLiteral("4/15/CAT"));
    EXPECT_EQ(editor.page, epAnswer);

    // At the end of the file the window asks whether to go on. No ends the search, disables Find
    // Next and Replace, and leaves pair 4 current.
    expectMessage(mrNo);
    find.FindNextNew(false);
    EXPECT_EQ(lastMessage(),
        QStringLiteral("Continue Search?: The search string \" cat \" was not found searching to the end of the file.  Do you "
                       "wish to search the rest of the file?"));
    EXPECT_FALSE(find.BBFindNext->isEnabled());
    EXPECT_FALSE(find.BBReplace->isEnabled());
    EXPECT_EQ(Deck().CurrentPairNo, 4);
}

TEST_F(FindFixture, FindInNextPairSkipsTheRestOfThePair)
{
    open({{{pcQText, QStringLiteral("dog dog")}, {pcComment1, QStringLiteral("dog")}}, {{pcFIB2, QStringLiteral("hot dog")}}});
    search(QStringLiteral("dog"));
    find.FindNew();
    EXPECT_EQ(selection(), QStringLiteral("1/1/dog"));
    // True skips the second dog and the comment in pair 1 and goes on to pair 2, whose box is on
    // the answer page.
    find.FindNextNew(true);
    EXPECT_EQ(selection(), QStringLiteral("2/22/dog"));
    EXPECT_EQ(editor.page, epAnswer);
}

TEST_F(FindFixture, WholeWordsAndMatchCaseDecideWhatIsAMatch)
{
    open({{{pcQText, QStringLiteral("Cats and cat-fish")}}, {{pcAText, QStringLiteral("concat, cat")}},
        {{pcHint1, QStringLiteral("a (cat).")}}, {{pcQText, QStringLiteral("CAT")}}});
    // With whole words on, pair 1's "Cats" and "cat-fish" do not match. The first match the test
    // expects is "(cat)" in pair 3, and "CAT" in pair 4 still matches while case is ignored.
    find.CBWholeWord->click();
    search(QStringLiteral("cat"));
    find.FindNew();
    EXPECT_EQ(selection(), QStringLiteral("3/4/cat"));
    find.FindNextNew(false);
    EXPECT_EQ(selection(), QStringLiteral("4/1/CAT"));

    find.CBMatchCase->click();
    // With match case on as well, the search restarts from pair 1, and only pair 3's lowercase cat
    // matches. The No queued below is not used by FindNew; it answers the end-of-file question
    // asked by the FindNextNew that follows.
    Deck().CurrentPairNo = 1;
    editor.ReloadPair();
    expectMessage(mrNo);
    find.FindNew();
    EXPECT_EQ(selection(), QStringLiteral("3/4/cat"));
    find.FindNextNew(false);
    EXPECT_EQ(lastMessage().left(16), QStringLiteral("Continue Search?"));
    // Both options are written to the ini file as 1.
    EXPECT_EQ(ReadIniInt(QStringLiteral("WholeWords")), 1);
    EXPECT_EQ(ReadIniInt(QStringLiteral("MatchCase")), 1);
}

TEST_F(FindFixture, CategoriesAreSearchedOnlyWhenAsked)
{
    open({{{pcQText, QStringLiteral("one")}},
        {{pcQCategory, QStringLiteral("Mammals")}, {pcACategory, QStringLiteral("Mammals")}}});
    // Categories are off, so the pass finds nothing: the end-of-file question gets Yes, and the
    // not-found message then gets Ok.
    search(QStringLiteral("mamm"));
    expectMessage(mrYes);
    expectMessage(mrOk);
    find.FindNew();
    EXPECT_EQ(lastMessage(), QStringLiteral("String Not Found: The search string \" mamm \" was not found."));
    EXPECT_FALSE(find.BBFindNext->isEnabled());

    // With categories included, the match is selected in the category line edit and keeps the
    // cell's own case, "Mamm".
    find.CBIncludeCategories->click();
    find.FindNew();
    EXPECT_EQ(selection(), QStringLiteral("2/category/Mamm"));
}

TEST_F(FindFixture, UpFromTheFirstPairSearchesOnFromTheLast)
{
    open({{{pcQText, QStringLiteral("one")}}, {{pcQText, QStringLiteral("bird")}}, {{pcQText, QStringLiteral("bird song")}}});
    // Searching up from pair 1 reaches the beginning at once. The question therefore comes before
    // any match, and Yes wraps round to the last pair.
    find.RBUp->setChecked(true);
    search(QStringLiteral("bird"));
    expectMessage(mrYes);
    find.FindNew();
    EXPECT_EQ(lastMessage(),
        QStringLiteral("Continue Search?: The search string \" bird \" was not found searching to the beginning of the file.  Do "
                       "you wish to search the rest of the file?"));
    EXPECT_EQ(selection(), QStringLiteral("3/1/bird"));
    find.FindNextNew(false);
    EXPECT_EQ(selection(), QStringLiteral("2/1/bird"));
    // One pass over the file ends the search.
    expectMessage(mrOk);
    find.FindNextNew(false);
    EXPECT_EQ(lastMessage().left(16), QStringLiteral("String Not Found"));
    // The direction is kept in the program settings, as 1 for up.
    EXPECT_EQ(ProgramSettings().FindUp, 1);
}

TEST_F(FindFixture, ReplacingEveryMatchEndsAfterOnePassEvenWhenTheReplacementHoldsTheText)
{
    // The search starts at pair 2. The replacement "cats" holds the search text, so the pass must
    // not find again what it just wrote.
    open({{{pcQText, QStringLiteral("cat")}}, {{pcQText, QStringLiteral("a cat, a cat")}, {pcComment2, QStringLiteral("cat")}},
             {{pcAText, QStringLiteral("no match")}}, {{pcFIB1, QStringLiteral("cat")}}},
        2);
    search(QStringLiteral("cat"));
    find.EReplace->setPlainText(QStringLiteral("cats"));
    find.FindNew();
    // Yes answers the end-of-file question after pair 4's match, and the search wraps to pair 1.
    expectMessage(mrYes);
    // After the pass the learner is asked once more, and No ends the search.
    expectMessage(mrNo);
    int replaced = 0;
    // Each click replaces the selected match and finds the next one, and the cap of 20 ends the
    // loop if Replace stayed enabled. Five clicks replace pair 2's two question matches and its
    // comment, then pair 4, then pair 1; pair 3 has none.
    while (find.BBReplace->isEnabled() && replaced < 20) {
        find.BBReplaceClick();
        ++replaced;
    }
    EXPECT_EQ(replaced, 5);
    EXPECT_EQ(lastMessage().left(16), QStringLiteral("Continue Search?"));
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(0, pcQText), QStringLiteral("cats"));
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(1, pcQText), QStringLiteral("a cats, a cats"));
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(1, pcComment2), QStringLiteral("cats"));
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(3, pcFIB1), QStringLiteral("cats"));
    // One store per replacement, in the order the pairs were reached.
    EXPECT_EQ(editor.storedPairs, (std::vector<int>{2, 2, 2, 4, 1}));
}

TEST_F(FindFixture, ReplacingTheLastMatchAsksToSearchOnBeforeTheTextIsNotFound)
{
    // The search goes round the end of the file first; after the last match
    // it asks again, as at the end of the file, and only then finds nothing.
    const QString endOfFile = QStringLiteral(
        "Continue Search?: The search string \" cat \" was not found searching to the end of the file.  Do you wish to "
        "search the rest of the file?");
    const QString beginning = QStringLiteral(
        "Continue Search?: The search string \" cat \" was not found searching to the beginning of the file.  Do you "
        "wish to search the rest of the file?");
    const QString beginningOnceMore = QStringLiteral(
        "Continue Search?: The search string \" cat \" was not found searching to the beginning of the file. Do you "
        "wish to search the rest of the file?");
    const QString notFound = QStringLiteral("String Not Found: The search string \" cat \" was not found.");
    // Each case gives the deck, the starting pair, the direction and the messages expected, in
    // order.
    const struct {
        const char* name;
        std::vector<testsupport::PairCells> pairs;
        int start;
        bool up;
        QStringList messages;
    } cases[] = {
        {"down from the middle", {{{pcQText, "a cat"}}, {{pcQText, "none"}}, {{pcQText, "the cat"}}}, 2, false,
            {endOfFile, endOfFile, notFound}},
        {"up from the first pair", {{{pcQText, "none"}}, {{pcQText, "a cat"}}, {{pcQText, "the cat"}}}, 1, true,
            {beginning, beginningOnceMore, notFound}},
    };
    // Down from pair 2: pair 3 matches, Yes goes round the end to pair 1, and after that last
    // match a second Yes leads to not found. Up from pair 1: the question comes before any match,
    // Yes wraps to pair 3, pair 2 follows, and a second Yes leads to not found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.pairs, c.start);
        // The same window serves every case, so both radio buttons are set explicitly rather than
        // relying on the previous case's choice.
        find.RBUp->setChecked(c.up);
        find.RBDown->setChecked(!c.up);
        search(QStringLiteral("cat"));
        find.EReplace->setPlainText(QStringLiteral("dog"));
        expectMessage(mrYes);
        expectMessage(mrYes);
        expectMessage(mrOk);
        // Messages from earlier cases are skipped by counting from here.
        const size_t seenBefore = prompt.seen().size();
        find.FindNew();
        int replaced = 0;
        while (find.BBReplace->isEnabled() && replaced < 10) {
            find.BBReplaceClick();
            ++replaced;
        }
        // Two replacements in each case, one for each cat in the deck.
        EXPECT_EQ(replaced, 2);
        QStringList messages;
        for (size_t k = seenBefore; k < prompt.seen().size(); ++k)
            messages << prompt.seen()[k].args.value(QStringLiteral("Title")).toString() + QStringLiteral(": ")
                    + prompt.seen()[k].args.value(QStringLiteral("Text")).toString();
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_F(FindFixture, AnEmptyReplacementDeletesOnlyAfterConfirmation)
{
    open({{{pcQText, QStringLiteral("one fish two fish")}}});
    search(QStringLiteral("fish"));
    find.FindNew();
    // An empty Replace box asks for confirmation first, and No leaves the text as it was.
    prompt.expectMessage(QStringLiteral("Confirm"), MsgAnswer::No, QStringLiteral("The Replace edit box contains no text"));
    find.BBReplaceClick();
    EXPECT_EQ(editor.box(pcQText).toPlainText(), QStringLiteral("one fish two fish"));
    // Yes deletes the first "fish", leaving two spaces, and the next "fish" is then selected.
    prompt.expectMessage(QStringLiteral("Confirm"), MsgAnswer::Yes);
    find.BBReplaceClick();
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(0, pcQText), QStringLiteral("one  two fish"));
    EXPECT_EQ(selection(), QStringLiteral("1/1/fish"));
}

TEST_F(FindFixture, ASelectionMadeSinceTheMatchIsNotReplaced)
{
    open({{{pcQText, QStringLiteral("red fish blue fish")}}});
    search(QStringLiteral("fish"));
    find.EReplace->setPlainText(QStringLiteral("cat"));
    find.FindNew();
    // Positions 9 to 13 select "blue" rather than the match. Replace therefore changes and stores
    // nothing, and the test expects a fish to be selected again.
    QTextCursor other(editor.box(pcQText).document());
    other.setPosition(9);
    other.setPosition(13, QTextCursor::KeepAnchor);
    editor.box(pcQText).setTextCursor(other);
    find.BBReplaceClick();
    EXPECT_EQ(editor.box(pcQText).toPlainText(), QStringLiteral("red fish blue fish"));
    EXPECT_EQ(selection(), QStringLiteral("1/1/fish"));
    EXPECT_TRUE(editor.storedPairs.empty());
}

TEST_F(FindFixture, SearchTextsAreTakenLiterally)
{
    open(
        {{{pcQText, QStringLiteral("plain")}}, {{pcAText, QStringLiteral("a+b=c (x.*) [y]")}}, {{pcHint3, QString(3000, u'z')}}});
    // Each text is matched literally in pair 2's answer, so ".*" does not match "plain" in pair 1.
    for (const QString& text : {QStringLiteral(".*"), QStringLiteral("a+b"), QStringLiteral("[y]")}) {
        // Each search restarts from pair 1, with the editor reloaded.
        Deck().CurrentPairNo = 1;
        editor.ReloadPair();
        search(text);
        find.FindNew();
        EXPECT_EQ(selection(), QStringLiteral("2/15/") + text);
    }
    Deck().CurrentPairNo = 1;
    editor.ReloadPair();
    // A 2000-character text is found inside pair 3's 3000-character hint.
    search(QString(2000, u'z'));
    find.FindNew();
    EXPECT_EQ(selection(), QStringLiteral("3/6/") + QString(2000, u'z'));

    // An empty search text finds nothing: the continue question gets Yes, and the not-found
    // message gets Ok.
    search(QString());
    expectMessage(mrYes);
    expectMessage(mrOk);
    find.FindNew();
    EXPECT_EQ(lastMessage().left(16), QStringLiteral("String Not Found"));
}

TEST_F(FindFixture, TheWindowKeepsItsPlaceAndOptionsInTheSettings)
{
    // Shown the first time it opens centred on the window in use.
    QWidget searched;
    // The window that is active when find opens decides its first place.
    searched.setGeometry(30, 40, 500, 400);
    searched.show();
    searched.activateWindow();
    QApplication::processEvents();
    open({{{pcQText, QStringLiteral("x")}}});
    // CentredPlace, given the find window's size, the active window's frame and the available
    // screen area, gives the expected first position.
    EXPECT_EQ(find.pos(),
        platform::CentredPlace(find.frameGeometry().size(), searched.frameGeometry(), find.screen()->availableGeometry()));
    EXPECT_TRUE(find.FindWindowShown);
    EXPECT_TRUE(find.isVisible());
    // IncludeRTF is shown but disabled, and down is the default direction.
    EXPECT_FALSE(find.CBIncludeRTF->isEnabled());
    EXPECT_TRUE(find.RBDown->isChecked());
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Find/Replace"));
    EXPECT_TRUE(find.windowFlags() & Qt::WindowStaysOnTopHint);
    // No left position is kept until the window closes.
    EXPECT_EQ(ReadIniInt(QStringLiteral("FindLeft")), IniAbsent);
    find.RBUp->setChecked(true);
    // Cancel hides the window and keeps the direction, width and left position in the ini file.
    find.BBCancelClick();
    EXPECT_FALSE(find.isVisible());
    EXPECT_FALSE(find.FindWindowShown);
    EXPECT_EQ(ReadIniInt(QStringLiteral("FindUp")), 1);
    EXPECT_EQ(ReadIniInt(QStringLiteral("FindWidth")), find.width());
    EXPECT_EQ(ReadIniInt(QStringLiteral("FindLeft")), find.x());

    // Where it was last is where it opens again.
    WriteIniInt(QStringLiteral("FindLeft"), 120);
    WriteIniInt(QStringLiteral("FindTop"), 130);
    // The stored left and top are used as they stand on the next show.
    find.ShowWindow();
    EXPECT_EQ(find.pos(), QPoint(120, 130));

    // With 1 as the third argument, a place off the top left goes to 0,0, and 760,560 on an 800 by
    // 600 screen moves to 10,10, while 750,550 stays. With 2, the negative place is kept.
    EXPECT_EQ(FindWindowPlace(-5, -7, 1, QSize(800, 600)), QPoint(0, 0));
    EXPECT_EQ(FindWindowPlace(-5, -7, 2, QSize(800, 600)), QPoint(-5, -7));
    EXPECT_EQ(FindWindowPlace(760, 560, 1, QSize(800, 600)), QPoint(10, 10));
    EXPECT_EQ(FindWindowPlace(750, 550, 1, QSize(800, 600)), QPoint(750, 550));
    // The size scales with the dots per inch: 96 gives 417 by 255, and 120 gives about 1.25 times
    // that, 522 by 319.
    EXPECT_EQ(FindWindowSize(96), QSize(417, 255));
    EXPECT_EQ(FindWindowSize(120), QSize(522, 319));
}

// The first show takes the options kept in the settings; Tab walks the boxes,
// the options and the buttons top to bottom.
TEST_F(FindFixture, TheFirstShowTakesTheKeptOptionsInTabOrder)
{
    TProgramSettings& settings = ProgramSettings();
    settings.FindUp = 1;
    settings.IncludeRTF = 1;
    settings.IncludeCategories = 1;
    settings.WholeWords = 1;
    settings.MatchCase = 0;
    // Shown with no deck and no search, so Find Next, Next Pair and Replace start disabled.
    find.ShowWindow();
    EXPECT_TRUE(find.RBUp->isChecked());
    EXPECT_FALSE(find.RBDown->isChecked());
    EXPECT_TRUE(find.CBIncludeRTF->isChecked());
    // IncludeRTF keeps its stored check but stays disabled.
    EXPECT_FALSE(find.CBIncludeRTF->isEnabled());
    EXPECT_TRUE(find.CBIncludeCategories->isChecked());
    EXPECT_TRUE(find.CBWholeWord->isChecked());
    EXPECT_FALSE(find.CBMatchCase->isChecked());
    for (QPushButton* button : {find.BBFindNext, find.BBNextPair, find.BBReplace})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(find.focusWidget(), find.EFind);
    std::vector<QWidget*> chain;
    // Walks the focus chain once round the window, keeping only the widgets Tab can reach.
    for (QWidget* w = find.nextInFocusChain(); w != &find; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain.push_back(w);
    EXPECT_EQ(chain,
        (std::vector<QWidget*>{find.EFind, find.EReplace, find.RBUp, find.RBDown, find.CBIncludeRTF, find.CBIncludeCategories,
            find.CBWholeWord, find.CBMatchCase, find.BBFind, find.BBFindNext, find.BBNextPair, find.BBReplace, find.BitBtn2,
            find.BBHelp}));
    EXPECT_TRUE(testsupport::saveScreenshot(find, QStringLiteral("FFind"), QStringLiteral("first-show")));
}

TEST_F(FindFixture, TheSearchStringDialogCopiesItsTextOnlyOnOK)
{
    find.SetSearchText(QStringLiteral("kept"));
    TFFindPair dialog(&find);
    dialog.FormShow();
    dialog.EFindPair->setPlainText(QStringLiteral("new text"));
    // Cancel leaves FindPairText empty and the find window's search text unchanged.
    dialog.BBCancel->click();
    EXPECT_EQ(dialog.result(), mrCancel);
    EXPECT_TRUE(dialog.FindPairText.isEmpty());
    EXPECT_EQ(find.SearchText(), QStringLiteral("kept"));
    // A second show starts with an empty box, not with the text typed before.
    dialog.FormShow();
    EXPECT_TRUE(dialog.EFindPair->toPlainText().isEmpty());
    dialog.EFindPair->setPlainText(QStringLiteral("new text"));
    dialog.adjustSize();
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(dialog, QStringLiteral("findpair"), QStringLiteral("typed")));
    // OK copies the typed text both into FindPairText and into the find window's search text.
    dialog.BBOK->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(dialog.FindPairText, QStringLiteral("new text"));
    EXPECT_EQ(find.SearchText(), QStringLiteral("new text"));
}

TEST_F(FindFixture, TheMessageShowsTheSearchTextAsTyped)
{
    rvf::Document typed(FindStyleSheet());
    typed.addParagraph(QStringLiteral("big cat"), 0);
    const rvf::Document text
        = FindMessageText(QStringLiteral("The search string \""), typed, QStringLiteral("\" was not found."));
    // The typed text is set off by a space on each side inside the quotes.
    EXPECT_EQ(text.plainText(), QStringLiteral("The search string \" big cat \" was not found."));
    const rvf::Document ask = FindMessageText(QStringLiteral("The search string \""), typed,
        QStringLiteral("\" was not found searching to the end of the file.  Do you wish to search the rest of the file?"));
    // True makes a question, with Yes as the default and OK hidden. The false case below gives the
    // plain message with only OK.
    TFFindMessage question(QStringLiteral("Continue Search?"), ask, true);
    EXPECT_TRUE(question.BBYes->isDefault());
    EXPECT_TRUE(question.BBOK->isHidden());
    question.adjustSize();
    // The question's two lines fill its box: no scroll bar, no empty lines under them.
    question.show();
    const int line = question.Memo1->fontMetrics().lineSpacing();
    EXPECT_FALSE(question.Memo1->verticalScrollBar()->isVisible());
    // Four line spacings is the most the two-line box may take.
    EXPECT_LE(question.Memo1->height(), 4 * line);
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(question, QStringLiteral("findmessage"), QStringLiteral("question")));
    question.BBNo->click();
    EXPECT_EQ(question.result(), mrNo);
    TFFindMessage notFound(QStringLiteral("String Not Found"), text, false);
    EXPECT_TRUE(notFound.BBYes->isHidden());
    EXPECT_TRUE(notFound.BBOK->isDefault());
    notFound.adjustSize();
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(notFound, QStringLiteral("findmessage"), QStringLiteral("notfound")));
    notFound.BBOK->click();
    EXPECT_EQ(notFound.result(), mrOk);
}

TEST_F(FindFixture, Screenshots)
{
    // One pair is enough to show the window; the texts typed are only there for the pictures.
    open({{{pcQText, QStringLiteral("x")}}});
    search(QStringLiteral("cat"));
    find.EReplace->setPlainText(QStringLiteral("dog"));
    find.adjustSize();
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(find, QStringLiteral("find"), QStringLiteral("shown")));
    find.resize(900, 400);
    // The wide picture is saved in a screenshots folder beside the application's folder.
    EXPECT_TRUE(find.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/find-wide.png")));
}
