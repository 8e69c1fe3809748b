/*
 * Tests drive spell checking of a RichEdit through a ScriptedPrompt, which answers each dialog in
 * a scripted order and records what was asked. Each test scripts the answers first, then runs the
 * code, then checks both the box text and the recorded prompt arguments. A full check is bracketed
 * by TSpellCheckRun::Start and Stop, with CheckBox called once per box in between; its result
 * tells whether the run went on or was cancelled. Other tests cover caret-based autocorrection,
 * the thesaurus dialog and the context menu filler, all reaching the word lists through
 * Spelling(), which the fixture's SpellingEnvironment sets up.
 */
#include "richview/SpellCheck.h"
#include "platform/SpellingPrompts.h"
#include "richview/RichBoxes.h"
#include "richview/SpellingService.h"
#include "support/ScriptedPrompt.h"
#include "support/SpellingEnvironment.h"

#include <QMenu>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace richview;
using namespace platform::spelling;
using platform::DialogResult;

namespace {

// Builds a scripted dialog answer from the button code and a "Replacement" argument. The argument
// stays an empty string when not given, which is how a repeated word is deleted.
DialogResult Answer(int code, const QString& replacement = {})
{
    return {code, {{QStringLiteral("Replacement"), replacement}}};
}

class SpellCheckFixture : public ::testing::Test {
protected:
    // Reads the "Word" argument of the i-th recorded prompt. at() throws if fewer than i + 1
    // prompts were seen, so the test fails instead of reading out of range.
    QString askedWord(size_t i) const { return prompt.seen().at(i).args.value(QStringLiteral("Word")).toString(); }

    TestEnvironment env;
    ScriptedPrompt prompt;
    // Declared after env because it is constructed from it. Members are built in declaration
    // order, so moving this above env would hand it an unbuilt environment.
    SpellingEnvironment spelling{env};
    RichEdit box;
    TSpellCheckRun run;
};

} // namespace

TEST_F(SpellCheckFixture, AsksAboutEachMisspellingAndDoesWhatTheUserChose)
{
    box.setPlainText(QStringLiteral("teh quick wrold jumsp over teh lazy Zork\nteh fox and zork"));
    // Answers are used in order. "Change All" to "the" fixes all three "teh", so none is asked
    // again. "Zork" is ignored for the run, yet lower-case "zork" is still asked, so Ignore All
    // matches the exact spelling. Adding "zork" then writes it to the user list.
    prompt.expectDialog(SpellingDialog, Answer(saChangeAll, QStringLiteral("the")))
        .expectDialog(SpellingDialog, Answer(saChange, QStringLiteral("world")))
        .expectDialog(SpellingDialog, Answer(saIgnore))
        .expectDialog(SpellingDialog, Answer(saIgnoreAll))
        .expectDialog(SpellingDialog, Answer(saAdd))
        .expectMessage(QStringLiteral("Spelling"), platform::MsgAnswer::OK, QStringLiteral("The spelling check is complete."));
    run.Start();
    // CheckBox returns true when the run was not cancelled. The final "complete" message comes
    // only after every misspelling has had its answer.
    EXPECT_TRUE(run.CheckBox(box));
    run.Stop();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("the quick world jumsp over the lazy Zork\nthe fox and zork"));
    EXPECT_EQ(askedWord(0), QStringLiteral("teh"));
    // The question belongs to the box's window, active or not.
    EXPECT_EQ(prompt.seen()[0].args.value(platform::DialogOwner).value<QObject*>(), box.window());
    EXPECT_TRUE(prompt.seen()[0].args.value(QStringLiteral("Suggestions")).toStringList().contains(QStringLiteral("the")));
    EXPECT_EQ(askedWord(1), QStringLiteral("wrold"));
    EXPECT_EQ(askedWord(2), QStringLiteral("jumsp"));
    EXPECT_EQ(askedWord(3), QStringLiteral("Zork"));
    EXPECT_EQ(askedWord(4), QStringLiteral("zork"));
    // The user word list holds just the added word, one word per line.
    EXPECT_EQ(TestEnvironment::readFile(Spelling().UserWordList()), QByteArray("zork\n"));
}

TEST_F(SpellCheckFixture, RepeatedWordsAreReportedAndCanBeDeleted)
{
    // Only two questions are scripted. "the the" and the case-differing "and And" are repeats,
    // while a "the" ending one paragraph and a "the" starting the next are not reported.
    box.setPlainText(QStringLiteral("the the fox and And the cat\nthe\nthe dog"));
    // Change with an empty replacement removes the second "the" together with its separating
    // space, as the expected text shows.
    prompt.expectDialog(SpellingDialog, Answer(saChange))
        .expectDialog(SpellingDialog, Answer(saIgnore))
        .expectMessage(QStringLiteral("Spelling"), platform::MsgAnswer::OK);
    run.Start();
    EXPECT_TRUE(run.CheckBox(box));
    run.Stop();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("the fox and And the cat\nthe\nthe dog"));
    EXPECT_TRUE(prompt.seen()[0].args.value(QStringLiteral("Repeated")).toBool());
    // The second question is about "And", so a repeat is found even when its case differs from the
    // word before it.
    EXPECT_EQ(askedWord(1), QStringLiteral("And"));
}

TEST_F(SpellCheckFixture, CancelEndsTheRunWithoutTheEndMessage)
{
    RichEdit second;
    box.setPlainText(QStringLiteral("wrold one"));
    second.setPlainText(QStringLiteral("teh"));
    // Only one answer is scripted. Once the run is cancelled, checking the second box must raise
    // no dialog and no end message.
    prompt.expectDialog(SpellingDialog, Answer(saCancel));
    run.Start();
    EXPECT_FALSE(run.CheckBox(box));
    EXPECT_TRUE(run.Cancelled());
    // After Cancel, CheckBox returns false at once for further boxes while the run is still
    // started.
    EXPECT_FALSE(run.CheckBox(second));
    run.Stop();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("wrold one"));
}

TEST_F(SpellCheckFixture, AChangeKeepsTheFormatOfTheWord)
{
    rvf::Document doc(richtest::studySheet());
    doc.addParagraph(QStringLiteral("hello "), 1);
    // The single item now reads "hello wrold" in text style 1, so the check must replace the word
    // inside that item.
    doc.item(0).Text = QStringLiteral("hello wrold");
    box.loadDocument(doc);
    prompt.expectDialog(SpellingDialog, Answer(saChange, QStringLiteral("world")))
        .expectMessage(QStringLiteral("Spelling"), platform::MsgAnswer::OK);
    run.Start();
    run.CheckBox(box);
    run.Stop();
    const rvf::Document read = box.readDocument();
    ASSERT_EQ(read.ItemCount(), 1);
    EXPECT_EQ(read.item(0).Text, QStringLiteral("hello world"));
    // The replacement keeps the item's style number instead of taking the default style.
    EXPECT_EQ(read.item(0).StyleNo, 1);
}

TEST_F(SpellCheckFixture, KnownTyposAreCorrectedBeforeTheCaret)
{
    // A word is corrected only when it ends at the caret and is a known typo. "teh" at 3 becomes
    // "the", and the first letter's case carries over ("Teh" to "The"). "tehx" is not a known
    // typo, caret 7 of "teh cat" ends "cat", caret 2 sits inside "teh", and an empty box has no
    // word.
    const struct {
        const char* text;
        int caret;
        bool replaced;
        const char* after;
    } cases[] = {
        {"teh", 3, true, "the"},
        {"Teh", 3, true, "The"},
        {"a wrold", 7, true, "a world"},
        {"tehx", 4, false, "tehx"},
        {"teh cat", 7, false, "teh cat"},
        {"teh", 2, false, "teh"},
        {"", 0, false, ""},
    };
    for (const auto& c : cases) {
        box.setPlainText(QString::fromUtf8(c.text));
        QTextCursor cursor(box.document());
        cursor.setPosition(c.caret);
        box.setTextCursor(cursor);
        // The streamed text names the failing case.
        EXPECT_EQ(AutoCorrectWord(box, Spelling()), c.replaced) << c.text;
        EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.after)) << c.text;
    }
}

TEST_F(SpellCheckFixture, NoCorrectionInASymbolFontOrAcrossATextRun)
{
    rvf::Document doc(richtest::studySheet());
    rvf::TFontInfo symbol = doc.styleSheet().TextStyles[0];
    // A copy of style 0 with the symbol charset is added as the last style, giving "teh" a symbol
    // font, where autocorrection must not act.
    symbol.Charset = rvf::SYMBOL_CHARSET;
    symbol.FontName = QStringLiteral("Symbol");
    doc.styleSheet().TextStyles.push_back(symbol);
    doc.addParagraph(QStringLiteral("teh"), int(doc.styleSheet().TextStyles.size()) - 1);
    box.loadDocument(doc);
    box.moveCursor(QTextCursor::End);
    EXPECT_FALSE(AutoCorrectWord(box, Spelling()));

    rvf::Document mixed(richtest::studySheet());
    mixed.addParagraph(QStringLiteral("t"), 1);
    rvf::TCustomRVItemInfo second = mixed.item(0);
    second.Text = QStringLiteral("eh");
    second.StyleNo = 2;
    // rvioSameAsPrev keeps "eh" in the paragraph of "t", so the word "teh" spans two items of
    // different styles. No correction may cross that run boundary.
    second.ItemOptions = rvf::rvioSameAsPrev;
    mixed.appendItem(second);
    box.loadDocument(mixed);
    box.moveCursor(QTextCursor::End);
    EXPECT_FALSE(AutoCorrectWord(box, Spelling()));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("teh"));
}

TEST_F(SpellCheckFixture, TheThesaurusReplacesTheWordAtTheCaret)
{
    box.setPlainText(QStringLiteral("a quick fox"));
    QTextCursor cursor(box.document());
    // Position 4 lies inside "quick" (characters 2 to 7), so the thesaurus takes the whole word
    // around the caret, not only the part before it.
    cursor.setPosition(4);
    box.setTextCursor(cursor);
    prompt.expectDialog(ThesaurusDialog, {DialogOK, {{QStringLiteral("Replacement"), QStringLiteral("speedy")}}});
    ShowThesaurus(box, Spelling());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("a speedy fox"));
    EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("Word")).toString(), QStringLiteral("quick"));

    // A result code of 0 rather than DialogOK means the dialog was not accepted, so "fast" must
    // not be applied.
    prompt.expectDialog(ThesaurusDialog, {0, {{QStringLiteral("Replacement"), QStringLiteral("fast")}}});
    ShowThesaurus(box, Spelling());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("a speedy fox"));
}

TEST(Thesaurus, WithoutOneForTheLanguageSaysSo)
{
    TestEnvironment env;
    SpellingEnvironment spelling(env);
    // With this file removed, the test language has no thesaurus, so ShowThesaurus shows a message
    // instead of the dialog.
    QFile::remove(env.path(QStringLiteral("Shared/dictionaries/th_xx_TEST_v2.idx")));
    ScriptedPrompt prompt;
    prompt.expectMessage(
        QStringLiteral("Thesaurus"), platform::MsgAnswer::OK, QStringLiteral("No thesaurus is installed for xx_TEST."));
    RichEdit box;
    box.setPlainText(QStringLiteral("quick"));
    ShowThesaurus(box, Spelling());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("quick"));
}

TEST_F(SpellCheckFixture, ThePopUpMenuOffersSuggestionsAndTheDictionary)
{
    box.setPlainText(QStringLiteral("hello wrold and qqqqzzzz"));
    QMenu menu;
    // The menu starts non-empty; the "Cut" check below shows that FillSpellingMenu clears existing
    // entries.
    menu.addAction(QStringLiteral("Cut"));
    QTextCursor word(box.document());
    word.setPosition(6);
    // The range from 6 to 11 is "wrold", the word the menu offers replacements for.
    word.setPosition(11, QTextCursor::KeepAnchor);
    FillSpellingMenu(menu, box, word, Spelling());
    QStringList captions;
    for (QAction* item : menu.actions())
        captions.push_back(item->isSeparator() ? QStringLiteral("-") : item->text());
    ASSERT_TRUE(captions.contains(QStringLiteral("world")));
    // Suggestions come first, then a separator, then the two dictionary commands last.
    EXPECT_EQ(captions.mid(captions.size() - 3), (QStringList{"-", "&Add to Dictionary", "&Ignore All"}));
    EXPECT_FALSE(captions.contains(QStringLiteral("Cut")));
    menu.actions().at(int(captions.indexOf(QStringLiteral("world"))))->trigger();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("hello world and qqqqzzzz"));

    word.setPosition(16);
    // The range from 16 to 24 is "qqqqzzzz", for which the speller has no suggestions; the menu is
    // filled again from scratch.
    word.setPosition(24, QTextCursor::KeepAnchor);
    FillSpellingMenu(menu, box, word, Spelling());
    EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("(no suggestions)"));
    EXPECT_FALSE(menu.actions().first()->isEnabled());
    // The disabled "(no suggestions)" entry comes first and the separator second, so index 2 is
    // "&Add to Dictionary". After triggering it, the speller accepts the word.
    menu.actions().at(2)->trigger();
    EXPECT_TRUE(Spelling().Speller().isAcceptable(QStringLiteral("qqqqzzzz")));
}
