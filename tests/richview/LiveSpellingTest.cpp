/*
 * Tests live spell checking in RichEdit boxes, first as pure arithmetic and then against a running
 * spelling service. marksAfterEdit shifts or drops marked word spans after an edit. The fixture
 * types into a box through key events and calls settle() to wait for the service's pending checks.
 * It then reads misspelledWords, misspelledWordAt, extraSelections and layout signals. One
 * Spelling() service is shared by every box, so AddWord and IgnoreWord reach all of them. A
 * ScriptedPrompt expects the messages and dialogs the service raises when no dictionary, or not
 * the chosen one, is installed.
 */
#include "richview/LiveSpelling.h"
#include "richview/RichBoxes.h"
#include "richview/SpellingService.h"
#include "rvf/Table.h"
#include "support/Screenshots.h"
#include "support/ScriptedPrompt.h"
#include "support/SpellingEnvironment.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace richview;
using platform::WordSpan;

namespace {

// Members are built in declaration order, so the test environment, prompt and spelling setup exist
// before the box and its LiveSpelling. They are destroyed in the reverse order.
class LiveSpellingFixture : public ::testing::Test {
protected:
    LiveSpellingFixture() { live->setActive(true); }

    // Each character is sent as its own KeyPress carrying the character as text, so it goes
    // through the box's typing path rather than being inserted straight into the document.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&box, &press);
        }
    }
    // Background checks report later; marks found by them are only visible after this call
    // returns.
    void settle() { Spelling().WaitForLiveChecks(); }

    TestEnvironment env;
    ScriptedPrompt prompt;
    SpellingEnvironment spelling{env};
    RichEdit box;
    LiveSpelling* live = new LiveSpelling(&box);
};

} // namespace

TEST(LiveSpellingMarks, MoveWithAnEditAndGoWhenTheirWordChanges)
{
    // Spans are start and length. In the first case, inserting two characters at 5 moves 8 to 10
    // and 20 to 22. Any edit touching a word, joining it to a letter or apostrophe, or removing
    // the blank before it drops that word's mark.
    const std::vector<WordSpan> marks{{0, 3}, {8, 5}, {20, 4}};
    const struct {
        const char* what;
        qsizetype at, removed;
        const char* inserted;
        std::vector<WordSpan> expected;
    } cases[] = {
        {"typing far before shifts", 5, 0, "ab", {{0, 3}, {10, 5}, {22, 4}}},
        {"a blank right after a word keeps it", 3, 0, " ", {{0, 3}, {9, 5}, {21, 4}}},
        {"a letter right after a word changes it", 3, 0, "x", {{9, 5}, {21, 4}}},
        {"a letter right before a word changes it", 8, 0, "x", {{0, 3}, {21, 4}}},
        {"an edit inside a word removes its mark", 9, 2, "", {{0, 3}, {18, 4}}},
        {"deleting the blank before a word joins it", 7, 1, "", {{0, 3}, {19, 4}}},
        {"replacing a whole word", 8, 5, "world", {{0, 3}, {20, 4}}},
        {"an apostrophe joins", 24, 0, "'", {{0, 3}, {8, 5}}},
        {"after every mark", 30, 0, "xyz", marks},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marksAfterEdit(marks, c.at, c.removed, QString::fromUtf8(c.inserted)), c.expected) << c.what;
}

TEST_F(LiveSpellingFixture, MarksMisspelledWordsAndAnEditClearsTheMark)
{
    // wrold sits at 6 to 11 and teh at 16 to 19.
    type(QStringLiteral("hello wrold and teh quick fox"));
    settle();
    EXPECT_EQ(live->misspelledWords(), (QStringList{"wrold", "teh"}));

    // Correcting one word takes its mark away at once; the other stays where its word is.
    QTextCursor cursor(box.document());
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    // The replacement has the same length, so teh keeps its position at 16.
    cursor.insertText(QStringLiteral("world"));
    // The mark goes at once, before any check answers; settling afterwards must not bring it back.
    EXPECT_EQ(live->misspelledWords(), QStringList{"teh"});
    settle();
    EXPECT_EQ(live->misspelledWords(), QStringList{"teh"});

    // A word typed wrong at the end is found; typing on past a marked word keeps its mark.
    box.moveCursor(QTextCursor::End);
    type(QStringLiteral(" jumsp"));
    settle();
    // Typing a blank right after jumsp leaves its mark in place.
    type(QStringLiteral(" "));
    EXPECT_EQ(live->misspelledWords(), (QStringList{"teh", "jumsp"}));
    ASSERT_TRUE(live->misspelledWordAt(17));
    EXPECT_EQ(live->misspelledWordAt(17)->selectedText(), QStringLiteral("teh"));
    // 19 is just past the end of teh and still finds that word.
    EXPECT_EQ(live->misspelledWordAt(19)->selectedText(), QStringLiteral("teh"));
    EXPECT_FALSE(live->misspelledWordAt(2));
}

TEST_F(LiveSpellingFixture, DrawingTheMarksLeavesTheDocumentAsItWas)
{
    rvf::Document doc(richtest::studySheet());
    doc.addParagraph(QStringLiteral("hello "), 1);
    doc.addParagraph(QStringLiteral("brown wrold"), 2);
    box.loadDocument(doc);
    const rvf::Document before = box.readDocument();
    int changes = 0;
    QObject::connect(&box, &RichEdit::changedByUser, [&changes] { ++changes; });
    settle();
    // The marks are found without the user-change signal, the modified flag or the undo stack
    // being touched.
    EXPECT_EQ(live->misspelledWords(), QStringList{"wrold"});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(testsupport::describe(box.readDocument()), testsupport::describe(doc));
    EXPECT_FALSE(box.document()->isModified());
    EXPECT_EQ(testsupport::describe(box.readDocument()), testsupport::describe(before));
    EXPECT_FALSE(box.document()->isUndoAvailable());
    box.resize(300, 80);
    EXPECT_TRUE(testsupport::saveScreenshot(box, QStringLiteral("livespelling"), QStringLiteral("marks")));
}

TEST_F(LiveSpellingFixture, MarksAreDrawnWithoutLayingTheBoxOutAgain)
{
    // Every cell of a large table holds a word spelled wrong: marking them
    // must not lay the table out again for each cell.
    rvf::Document doc(richtest::studySheet());
    auto table = std::make_unique<rvf::TRVTableItemInfo>(40, 5, doc);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 5; ++c)
            table->setCellText(r, c, QStringLiteral("hello wrold %1").arg(r * 5 + c), 0);
    doc.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    box.resize(400, 300);
    box.loadDocument(doc);
    // Asking for the size forces the first layout now, so the counter below sees only what marking
    // does.
    box.document()->size(); // laid out as shown
    int layouts = 0;
    QObject::connect(box.document()->documentLayout(), &QAbstractTextDocumentLayout::update, [&layouts] { ++layouts; });
    settle();
    // 40 rows by 5 columns give 200 cells, each with one wrold, and each gets one extra selection.
    EXPECT_EQ(live->misspelledWords(), QStringList(200, QStringLiteral("wrold")));
    EXPECT_EQ(box.extraSelections().size(), 200);
    EXPECT_EQ(layouts, 0);
}

TEST_F(LiveSpellingFixture, ABoxShownAgainMarksTheTextItCheckedAtOnce)
{
    // The editor's twin boxes copy each other at every change: only what is
    // new goes to the checker again.
    rvf::Document doc(richtest::studySheet());
    doc.addParagraph(QStringLiteral("hello wrold"), 1);
    doc.addParagraph(QStringLiteral("brown fox"), 1);
    box.loadDocument(doc);
    settle();
    ASSERT_EQ(live->misspelledWords(), QStringList{"wrold"});
    doc.addParagraph(QStringLiteral("the quikc dog"), 1);
    box.loadDocument(doc);
    // The reloaded box shows the marks of text it already checked before any answer arrives; the
    // new paragraph's word appears only after settling.
    EXPECT_EQ(live->misspelledWords(), QStringList{"wrold"});
    settle();
    EXPECT_EQ(live->misspelledWords(), (QStringList{"wrold", "quikc"}));
    EXPECT_EQ(box.extraSelections().size(), 2);
}

TEST_F(LiveSpellingFixture, ParagraphsSplitAndJoinedAreCheckedAgain)
{
    type(QStringLiteral("hello wrold teh"));
    settle();
    QTextCursor cursor(box.document());
    // Position 11 is just after wrold, so the split leaves teh at the start of the second
    // paragraph.
    cursor.setPosition(11);
    cursor.insertBlock();
    settle();
    EXPECT_EQ(live->misspelledWords(), (QStringList{"wrold", "teh"}));
    EXPECT_EQ(box.document()->blockCount(), 2);
    cursor.deletePreviousChar();
    // Deleting the break joins the paragraphs again, and the letter then lands against wrold,
    // which is checked afresh as wroldx.
    cursor.insertText(QStringLiteral("x"));
    settle();
    EXPECT_EQ(live->misspelledWords(), (QStringList{"wroldx", "teh"}));
}

TEST_F(LiveSpellingFixture, OffMeansNoMarksUntilSwitchedOnAgain)
{
    type(QStringLiteral("teh cat"));
    settle();
    live->setActive(false);
    // Switching off clears the marks at once, and text typed while off is not checked.
    EXPECT_TRUE(live->misspelledWords().isEmpty());
    type(QStringLiteral(" wrold"));
    settle();
    EXPECT_TRUE(live->misspelledWords().isEmpty());
    live->setActive(true);
    settle();
    // Switching back on checks everything the box holds, including text typed while off.
    EXPECT_EQ(live->misspelledWords(), (QStringList{"teh", "wrold"}));
}

TEST_F(LiveSpellingFixture, AWordAddedOrIgnoredLosesItsMarkInEveryBox)
{
    RichEdit other;
    auto* otherLive = new LiveSpelling(&other);
    otherLive->setActive(true);
    type(QStringLiteral("flashcard Zork teh"));
    other.setPlainText(QStringLiteral("a flashcard and a Zork"));
    settle();
    EXPECT_EQ(otherLive->misspelledWords(), (QStringList{"flashcard", "Zork"}));

    Spelling().AddWord(QStringLiteral("flashcard"));
    // Adding a word removes its marks in both boxes without waiting for a new check.
    EXPECT_EQ(live->misspelledWords(), (QStringList{"Zork", "teh"}));
    EXPECT_EQ(otherLive->misspelledWords(), QStringList{"Zork"});
    Spelling().IgnoreWord(QStringLiteral("Zork"));
    settle();
    EXPECT_EQ(live->misspelledWords(), QStringList{"teh"});
    EXPECT_TRUE(otherLive->misspelledWords().isEmpty());
    // Only the added word is written to the user word list; the ignored word is not.
    EXPECT_EQ(TestEnvironment::readFile(Spelling().UserWordList()), QByteArray("flashcard\n"));
}

TEST_F(LiveSpellingFixture, ABoxGoneBeforeItsAnswerCameIsLeftAlone)
{
    {
        RichEdit gone;
        auto* goneLive = new LiveSpelling(&gone);
        goneLive->setActive(true);
        // This box is destroyed with 500 words still waiting to be checked.
        gone.setPlainText(QString(QStringLiteral("wrold ")).repeated(500));
    }
    type(QStringLiteral("teh"));
    settle();
    // Answers meant for the destroyed box do not disturb the box that is still alive.
    EXPECT_EQ(live->misspelledWords(), QStringList{"teh"});
}

TEST(LiveSpellingWithoutDictionary, SaysSoOnceAndMarksNothing)
{
    TestEnvironment env;
    SpellingEnvironment spelling(env, false);
    ScriptedPrompt prompt;
    // One message is expected although two boxes are switched on, so the service reports the
    // missing dictionary a single time.
    prompt.expectMessage(
        QStringLiteral("Spell Checker"), platform::MsgAnswer::OK, QStringLiteral("No spelling dictionary is installed"));
    RichEdit box;
    auto* live = new LiveSpelling(&box);
    live->setActive(true);
    RichEdit second;
    auto* secondLive = new LiveSpelling(&second);
    secondLive->setActive(true);
    box.setPlainText(QStringLiteral("qwzzx teh"));
    Spelling().WaitForLiveChecks();
    EXPECT_TRUE(live->misspelledWords().isEmpty());
    EXPECT_FALSE(Spelling().Speller().hasDictionary());
}

TEST(LiveSpellingWithoutDictionary, NamesTheLanguageChosenWhenItIsNotInstalled)
{
    TestEnvironment env;
    SpellingEnvironment spelling(env);
    // The options file names de_DE under the Quorvane section, a language this environment does
    // not install.
    spelltest::writeBytes(env.path(QStringLiteral("Shared/dictionaries/speller.ini")), "[Quorvane]\nLanguage=de_DE\n");
    ScriptedPrompt prompt;
    prompt.expectMessage(
        QStringLiteral("Spell Checker"), platform::MsgAnswer::OK, QStringLiteral("installed for German (Germany)"));
    Spelling().EnsureLoaded();
    // With no usable dictionary, every word is accepted, so nothing gets marked.
    EXPECT_TRUE(Spelling().Speller().isAcceptable(QStringLiteral("qwzzx")));

    // Choosing an installed language in the options brings spelling back.
    prompt.expectDialog(QStringLiteral("Spell Checker Options"), {1, {{QStringLiteral("Language"), QStringLiteral("xx_TEST")}}});
    // The scripted dialog answers with the installed xx_TEST language; afterwards the unknown word
    // is rejected and the choice is saved to the options file.
    EXPECT_TRUE(Spelling().Configure());
    EXPECT_FALSE(Spelling().Speller().isAcceptable(QStringLiteral("qwzzx")));
    EXPECT_EQ(
        platform::readSpellerOptions(Spelling().ConfigFile(), QStringLiteral("Quorvane")).Language, QStringLiteral("xx_TEST"));
    ASSERT_FALSE(prompt.seen().empty());
    // The dialog is offered only the installed languages.
    EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("Languages")).toStringList(), QStringList{"xx_TEST"});
}
