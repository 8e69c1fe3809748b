/*
 * Tests the pair and deck spelling checks in TEditorSpellCheck against a FakeEditor. The fake
 * records the pages shown, the columns handed to the check, the pairs shown and the pairs stored.
 * A ScriptedPrompt answers the spelling dialogs and messages in the order they are queued. Words
 * such as "teh", "wrold" and "jumsp" are the ones the speller in the spelling environment stops
 * on. The tests cover the order of panel groups, cancelling, which pairs are stored, a refused
 * store, a deck closed while the dialog is up, and the pre-check that decides whether a pair needs
 * the editor at all.
 */
#include "editor/EditorSpellCheck.h"
#include "FakeEditor.h"
#include "platform/SpellingPrompts.h"
#include "richview/RichEdit.h"
#include "support/DeckTables.h"
#include "support/ScriptedPrompt.h"
#include "support/SpellingEnvironment.h"

#include <gtest/gtest.h>

using namespace platform::spelling;
using platform::MsgAnswer;
using testsupport::makeDeckTable;

namespace {

// Builds a spelling dialog reply from a button code and the replacement word the dialog returns.
platform::DialogResult Answer(int code, const QString& replacement = {})
{
    return {code, {{QStringLiteral("Replacement"), replacement}}};
}

// Members are built in the order declared: the environment first, then the prompt and the speller
// setup, then the deck table scope, and the check last because it binds to the editor and the
// speller. cell turns a 1-based pair number into the table's 0-based row.
class EditorSpellCheckFixture : public ::testing::Test {
protected:
    QString cell(int pairNo, int column) const { return DeckDocuments().DeckTable->cellText(pairNo - 1, column); }

    TestEnvironment env;
    ScriptedPrompt prompt;
    SpellingEnvironment spelling{env};
    testsupport::DeckTableScope deckScope;
    FakeEditor editor;
    TEditorSpellCheck check{editor, richview::Spelling()};
};

} // namespace

// SpellGroupOrder rotates the three groups so the check starts with the start page's own group.
// Files and Hints both start with hints and comments; every other page, including none at all,
// starts with Question.
TEST(SpellGroupOrder, BeginsWithTheStartPagesOwnGroup)
{
    using G = TSpellGroup;
    const struct {
        int page;
        std::vector<G> order;
    } cases[] = {
        {epQuestion, {G::Question, G::Answer, G::HintsComments}},
        {epAnswer, {G::Answer, G::HintsComments, G::Question}},
        {epFiles, {G::HintsComments, G::Question, G::Answer}},
        {epHints, {G::HintsComments, G::Question, G::Answer}},
        {epTableView, {G::Question, G::Answer, G::HintsComments}},
        {epQuickDeck, {G::Question, G::Answer, G::HintsComments}},
        {NoEditorPage, {G::Question, G::Answer, G::HintsComments}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpellGroupOrder(c.page), c.order) << c.page;
}

// The answer group holds no unknown word, so the first prompt is the question whether to go on to
// the other panels. Answering No ends the check at once, and the hint "wrold" is never reached.
TEST_F(EditorSpellCheckFixture, FromTheAnswerPageNoStopsAfterTheAnswerGroup)
{
    makeDeckTable({{{pcQText, QStringLiteral("teh question")}, {pcAText, QStringLiteral("the answer")},
        {pcHint1, QStringLiteral("wrold")}}});
    Deck().CurrentPairNo = 1;
    editor.ShowEditor();
    editor.page = epAnswer;
    prompt
        .expectMessage(
            QStringLiteral("Continue Spelling Check?"), MsgAnswer::No, QStringLiteral("Spell check all Editor panels?"))
        .expectMessage(QStringLiteral("Spelling"), MsgAnswer::OK, QStringLiteral("The spelling check is complete."));
    check.BBSpellPairClick();
    // The answer group is the answer text plus its six fill-in columns.
    EXPECT_EQ(editor.leftColumns, (std::vector<int>{pcAText, pcFIB1, pcFIB2, pcFIB3, pcFIB4, pcFIB5, pcFIB6}));
    EXPECT_EQ(editor.page, epAnswer);
    EXPECT_EQ(editor.pages, std::vector<int>{epAnswer});
}

// Both starting pages check all three groups without asking whether to continue, and each run
// stops twice ("teh" and "wrold"), both ignored. The page is restored afterwards.
TEST_F(EditorSpellCheckFixture, FromTheFilesPageEveryGroupIsCheckedWithoutAQuestion)
{
    makeDeckTable({{{pcQText, QStringLiteral("teh question")}, {pcComment3, QStringLiteral("a wrold")}}});
    Deck().CurrentPairNo = 1;
    editor.ShowEditor();
    for (const int start : {epFiles, epTableView}) {
        editor.page = start;
        editor.pages.clear();
        editor.leftColumns.clear();
        prompt.expectDialog(SpellingDialog, Answer(saIgnore)).expectDialog(SpellingDialog, Answer(saIgnore));
        prompt.expectMessage(QStringLiteral("Spelling"), MsgAnswer::OK);
        check.BBSpellPairClick();
        EXPECT_EQ(editor.leftColumns.size(), 20u);
        EXPECT_EQ(editor.page, start);
    }
    // pages is cleared on each pass, so only the table-view run is listed: the three group pages,
    // then the return to the start page.
    EXPECT_EQ(editor.pages, (std::vector<int>{epQuestion, epAnswer, epHints, epTableView}));
    // The first run used prompts 0 to 2 (two dialogs and the final message), so prompt 3 is the
    // table-view run's first stop, "teh", which shows that run begins with Question.
    EXPECT_EQ(prompt.seen()[3].args.value(QStringLiteral("Word")).toString(), QStringLiteral("teh"));
}

// Cancel clears GoOn, and the check never leaves the question page to reach "jumsp" in the answer.
TEST_F(EditorSpellCheckFixture, CancelInTheDialogEndsThePairCheck)
{
    makeDeckTable({{{pcQText, QStringLiteral("teh wrold")}, {pcAText, QStringLiteral("jumsp")}}});
    Deck().CurrentPairNo = 1;
    editor.ShowEditor();
    prompt.expectDialog(SpellingDialog, Answer(saCancel));
    check.BBSpellPairClick();
    EXPECT_FALSE(check.GoOn);
    EXPECT_EQ(editor.pages, std::vector<int>{epQuestion});
}

// CheckDeck shows only pairs 1, 3 and 4, the ones holding unknown words, and stores only pair 1,
// whose word was changed. Ignore leaves pair 3 unchanged and unstored. Afterwards the editor is
// hidden and the current pair is back to 2.
TEST_F(EditorSpellCheckFixture, TheDeckCheckShowsThePairsToCorrectAndStoresOnlyThoseItChanged)
{
    makeDeckTable({{{pcQText, QStringLiteral("teh quick fox")}}, {{pcQText, QStringLiteral("the lazy dog")}},
        {{pcAText, QStringLiteral("a wrold")}}, {{pcHint2, QStringLiteral("hello Zork")}}});
    Deck().CurrentPairNo = 2;
    prompt.expectDialog(SpellingDialog, Answer(saChange, QStringLiteral("the")))
        .expectDialog(SpellingDialog, Answer(saIgnore))
        .expectDialog(SpellingDialog, Answer(saIgnoreAll))
        .expectMessage(QStringLiteral("Spelling"), MsgAnswer::OK, QStringLiteral("The spelling check is complete."));
    EXPECT_EQ(check.CheckDeck(), TEditorSpellCheck::TDeckResult::Finished);
    EXPECT_TRUE(editor.prepared);
    EXPECT_EQ(editor.shownPairs, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(editor.storedPairs, std::vector<int>{1});
    EXPECT_EQ(cell(1, pcQText), QStringLiteral("the quick fox"));
    EXPECT_EQ(cell(3, pcAText), QStringLiteral("a wrold"));
    EXPECT_FALSE(editor.shown);
    EXPECT_EQ(Deck().CurrentPairNo, 2);
}

// Pair 2's change to "world" was still open in the editor when its second word was cancelled, so
// it is dropped. Pair 1, stored before, keeps "the fox".
TEST_F(EditorSpellCheckFixture, CancellingDuringPairTwoKeepsPairOnesCorrection)
{
    makeDeckTable({{{pcQText, QStringLiteral("teh fox")}},
        {{pcQText, QStringLiteral("wrold")}, {pcAText, QStringLiteral("jumsp")}}, {{pcQText, QStringLiteral("teh")}}});
    Deck().CurrentPairNo = 3;
    prompt.expectDialog(SpellingDialog, Answer(saChange, QStringLiteral("the")))
        .expectDialog(SpellingDialog, Answer(saChange, QStringLiteral("world")))
        .expectDialog(SpellingDialog, Answer(saCancel));
    EXPECT_EQ(check.CheckDeck(), TEditorSpellCheck::TDeckResult::Cancelled);
    EXPECT_EQ(editor.storedPairs, std::vector<int>{1});
    EXPECT_EQ(cell(1, pcQText), QStringLiteral("the fox"));
    EXPECT_EQ(cell(2, pcQText), QStringLiteral("wrold"));
    EXPECT_FALSE(editor.shown);
    EXPECT_EQ(Deck().CurrentPairNo, 3);
}

// Only pair 2's answer text makes the editor open. The same marker text in pair 3's first choice,
// a picture file name and a category are not checked, and an ignored word leaves the pair
// unstored.
TEST_F(EditorSpellCheckFixture, ADeckWithoutMisspellingsIsCheckedWithoutTheEditor)
{
    makeDeckTable({{{pcQText, QStringLiteral("the quick fox")}}, {{pcAText, QStringLiteral("TrueFalse Pair")}},
        {{pcQText, QStringLiteral("a question")}, {pcMC1, QStringLiteral("TrueFalse Pair")}, {pcAnswerCode, QStringLiteral("A")}},
        {{pcQGraphic, QStringLiteral("wrold.jpg")}, {pcQCategory, QStringLiteral("Zork")}}});
    Deck().CurrentPairNo = 4;
    prompt.expectDialog(SpellingDialog, Answer(saIgnore)).expectMessage(QStringLiteral("Spelling"), MsgAnswer::OK);
    EXPECT_EQ(check.CheckDeck(), TEditorSpellCheck::TDeckResult::Finished);
    EXPECT_EQ(editor.shownPairs, std::vector<int>{2});
    EXPECT_TRUE(editor.storedPairs.empty());
}

// When the editor refuses to store, the check ends with the editor still showing pair 1 and its
// correction. The current pair is left at 1, not restored to 2.
TEST_F(EditorSpellCheckFixture, ARefusedStoreLeavesTheEditorOnThePair)
{
    makeDeckTable({{{pcQText, QStringLiteral("teh fox")}}, {{pcQText, QStringLiteral("wrold")}}});
    Deck().CurrentPairNo = 2;
    editor.refuseStore = true;
    prompt.expectDialog(SpellingDialog, Answer(saChange, QStringLiteral("the")));
    EXPECT_EQ(check.CheckDeck(), TEditorSpellCheck::TDeckResult::StoreRefused);
    EXPECT_TRUE(editor.shown);
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_EQ(editor.box(pcQText).toPlainText(), QStringLiteral("the fox"));
}

// PairNeedsSpellCheck finds problems without opening the editor. Pair 1 needs it only while
// repeated words are reported. Pair 2 needs it because of "teh" inside a table nested in its first
// comment cell. A pair number past the two pairs built needs no check.
TEST_F(EditorSpellCheckFixture, RepeatedWordsAndMisspellingsInTablesNeedTheEditor)
{
    makeDeckTable({{{pcQText, QStringLiteral("the the fox")}}, {{pcQText, QStringLiteral("the fox")}}});
    // A one-row, two-column table whose second cell holds the unknown word.
    auto inner = std::make_unique<rvf::TRVTableItemInfo>(1, 2, DeckDocuments().RichViewEdit1);
    inner->setCellText(0, 1, u"teh", 0);
    DeckDocuments().DeckTable->Cell(1, pcComment1).appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(inner), 0));
    QHash<QString, bool> verdicts;
    platform::Speller& speller = richview::Spelling().Speller();
    platform::SpellerOptions options = richview::Spelling().Options();
    EXPECT_TRUE(PairNeedsSpellCheck(1, speller, options, verdicts));
    EXPECT_TRUE(PairNeedsSpellCheck(2, speller, options, verdicts));
    options.ReportRepeated = false;
    EXPECT_FALSE(PairNeedsSpellCheck(1, speller, options, verdicts));
    EXPECT_FALSE(PairNeedsSpellCheck(3, speller, options, verdicts));
}

namespace {

// A user who closes the deck while the spelling dialog is up (another copy of
// the program asked for it), and then corrects the word.
class ClosingPrompt final : public platform::Prompt {
public:
    // Installs itself as the current prompt and keeps the previous one, which the destructor puts
    // back.
    ClosingPrompt()
        : m_previous(platform::setPrompt(this))
    {
    }
    ~ClosingPrompt() override { platform::setPrompt(m_previous); }
    platform::MsgAnswer message(const platform::MessageRequest& request) override
    {
        messages.push_back(request.caption);
        return platform::MsgAnswer::OK;
    }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    // Closes the deck from inside the dialog and then answers Change, as the user would after the
    // deck went away.
    platform::DialogResult dialog(const platform::DialogRequest&) override
    {
        Deck().DeckOpen = false;
        return {saChange, {{QStringLiteral("Replacement"), QStringLiteral("the")}}};
    }
    QStringList messages;

private:
    platform::Prompt* m_previous;
};

} // namespace

// With the deck closed mid-dialog, the check reports Cancelled. Pair 1 is marked edited, but
// nothing is stored, no other pair is shown and no completion message appears.
TEST(EditorSpellCheckClosing, ADeckClosedDuringTheDialogEndsTheCheckWithoutStoring)
{
    TestEnvironment env;
    SpellingEnvironment spelling(env);
    testsupport::DeckTableScope deckScope;
    makeDeckTable({{{pcQText, QStringLiteral("teh fox")}}, {{pcQText, QStringLiteral("wrold")}}});
    FakeEditor editor;
    TEditorSpellCheck check(editor, richview::Spelling());
    // Declared after the check but before CheckDeck, so every dialog of the run goes to it.
    ClosingPrompt prompt;
    Deck().CurrentPairNo = 1;
    EXPECT_EQ(check.CheckDeck(), TEditorSpellCheck::TDeckResult::Cancelled);
    EXPECT_TRUE(editor.edited);
    EXPECT_TRUE(editor.storedPairs.empty());
    EXPECT_EQ(editor.shownPairs, std::vector<int>{1});
    EXPECT_TRUE(prompt.messages.isEmpty());
}
