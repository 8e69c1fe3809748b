/*
 * Each test writes into the global Deck(), SetUp(), Selection() and Study() records, calls one
 * free function and checks its result or the state it changed. The fixture resets the study state
 * when built and when torn down, so settings from one test never reach the next. It also gives the
 * deck 10 pairs with arrays of 21 slots before any test runs, so the per-pair arrays such as
 * PassMark can be indexed by pair number from 1 to 10.
 */
#include "shell/ShellTestEnvironment.h"

#include "study/QuestionRules.h"
#include "study/StudyNavigation.h"
#include "study/StudyState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

// The question window's decisions, called without a window.

namespace {

class QuestionRules : public ::testing::Test {
protected:
    // AllocatePairArrays sizes the per-pair arrays from PairArraySize, so it must follow the two
    // counts.
    QuestionRules()
    {
        ResetStudy();
        Deck().PairCount = 10;
        Deck().PairArraySize = 21;
        AllocatePairArrays(Deck());
    }
    ~QuestionRules() override { ResetStudy(); }
    // The shell test environment lives as long as each test.
    ShellTestEnvironment env;
};

TEST_F(QuestionRules, CaptionNamesTheModeAndTheDeck)
{
    TDeckSession& deck = Deck();
    // The caption ends in the source file's name in capitals, here FRENCH.QZU.
    deck.SourceFile = QStringLiteral("/decks/French.qzu");
    deck.DeckDataFile = deck.StatsFile = QStringLiteral("/decks/French.qzd");
    const struct {
        int mode;
        const char* caption;
    } modes[] = {
        {1, "Question - Ask All Questions Equally Often Mode - FRENCH.QZU"},
        {2, "Question - Frequency Based on List Mode - FRENCH.QZU"},
        {3, "Question - Frequency Based on Range Mode - FRENCH.QZU"},
        {4, "Question - Frequency Based on History Mode - FRENCH.QZU"},
        {5, "Question - Leitner Box System Mode - FRENCH.QZU"},
        {6, "Question - Unscored Browse Mode - FRENCH.QZU"},
        {7, "Question - Unscored Timed Mode - FRENCH.QZU"},
    };
    for (const auto& c : modes) {
        ::SetUp().QAMode = c.mode;
        // Modes 1 to 7 each give their own caption text.
        EXPECT_EQ(QuestionCaption(), QString::fromLatin1(c.caption));
    }
    // A student's file puts the ID after the name; a preview and a test have their own prefix.
    deck.SourceFile = QStringLiteral("/decks/DECK.QZU");
    deck.DeckDataFile = QStringLiteral("/decks/DECK.QZD");
    // The stats file's name has ABCD after the data file's name, and the caption adds it after a
    // slash.
    deck.StatsFile = QStringLiteral("/decks/DECKABCD.QZD");
    Study().EditorPreview = true;
    EXPECT_EQ(QuestionCaption(), QStringLiteral("Question - Preview from Editor - DECK.QZU/ABCD"));
    deck.StatsFile = deck.DeckDataFile;
    // For a test deck the caption starts with Test and the name takes the QZT extension, from
    // capitals.qzs.
    deck.CompiledKind = ckTest;
    deck.SourceFile = QStringLiteral("/shared/TEMP/QV/capitals.qzs");
    EXPECT_EQ(QuestionCaption(), QStringLiteral("Test - CAPITALS.QZT"));
    deck.CompiledKind = ckStudy;
    Study().EditorPreview = false;
    ::SetUp().QAMode = 1;
    // Back to a study deck with no preview, the caption name becomes CAPITALS.QZZ.
    EXPECT_EQ(StudyCaptionName(), QStringLiteral("CAPITALS.QZZ"));
}

TEST_F(QuestionRules, PoolCountFollowsTheModeAndItsFrequencies)
{
    TSelection& pools = Selection();
    // Every pool gets a different count, so the count returned shows which pool was picked.
    pools.MainPool.Count = 1;
    pools.PriorityPool.Count = 2;
    pools.NonPriorityPool.Count = 3;
    pools.InRangePool.Count = 4;
    pools.OutOfRangePool.Count = 5;
    pools.UnlearnedPool.Count = 6;
    pools.ShortTermPool.Count = 7;
    pools.LongTermPool.Count = 8;
    const struct {
        int mode, frequency, un, shortTerm, expected;
    } cases[] = {
        {1, 50, 80, 10, 1},
        {5, 50, 80, 10, 1},
        {2, 50, 80, 10, 2},
        {2, 49, 80, 10, 3},
        {3, 50, 80, 10, 4},
        {3, 10, 80, 10, 5},
        {4, 50, 80, 10, 6},
        {4, 50, 10, 80, 7},
        {4, 50, 10, 10, 8},
        {4, 50, 40, 40, 8},
        {6, 50, 80, 10, 666},
        {7, 50, 80, 10, 666},
    };
    for (const auto& c : cases) {
        TDeckSetUp& s = ::SetUp();
        s.QAMode = c.mode;
        s.Frequency = c.frequency;
        s.UnFrequency = c.un;
        s.ShortFrequency = c.shortTerm;
        EXPECT_EQ(PoolCountForMode(), c.expected) << c.mode << " " << c.frequency << " " << c.un << " " << c.shortTerm;
    }
}

TEST_F(QuestionRules, ScoreIsBlankBeforeTheFirstAnswerAndRoundsHalvesToEven)
{
    // Before any answer the total is blank.
    EXPECT_TRUE(SessionScoreTexts().Total.isEmpty());
    const struct {
        int right, wrong;
        const char* percent;
    } cases[] = {{1, 7, "12 %"}, {3, 5, "38 %"}, {1, 1, "50 %"}, {2, 1, "67 %"}, {0, 4, "0 %"}};
    for (const auto& c : cases) {
        Deck().SessionCorrect = c.right;
        Deck().SessionWrong = c.wrong;
        const TScoreTexts texts = SessionScoreTexts();
        EXPECT_EQ(texts.Percent, QString::fromLatin1(c.percent));
        EXPECT_EQ(texts.Total, QString::number(c.right + c.wrong));
    }
    ::SetUp().AutoPilot = 1;
    // With autopilot on the percent is blank.
    EXPECT_TRUE(SessionScoreTexts().Percent.isEmpty());
}

TEST_F(QuestionRules, PlaceAndMinimumSize)
{
    // A left edge of 5000 is past the 1920 screen and comes back to 30; a top of 1040 on a 1080
    // screen moves up to 52; 1870 and 1030 are kept as given.
    EXPECT_EQ(StudyWindowPlace(5000, 100, QSize(1920, 1080)), QPoint(30, 100));
    EXPECT_EQ(StudyWindowPlace(100, 1040, QSize(1920, 1080)), QPoint(100, 52));
    EXPECT_EQ(StudyWindowPlace(1870, 1030, QSize(1920, 1080)), QPoint(1870, 1030));
    // The minimum size grows with the dpi: 610 by 376 at 96, 760 by 470 at 120.
    EXPECT_EQ(StudyWindowMinimumSize(96), QSize(610, 376));
    EXPECT_EQ(StudyWindowMinimumSize(120), QSize(760, 470));
}

TEST_F(QuestionRules, PanelByKindModeAndReversal)
{
    TDeckSession& deck = Deck();
    TDeckSetUp& s = ::SetUp();
    const TPanelFacts standard{};
    const TPanelFacts choices{true, false, false, false, 0};
    const TPanelFacts fillIn{false, false, true, false, 0};
    const TPanelFacts blanks{false, false, true, true, 0};
    const TPanelFacts reversedOne{false, true, true, false, 1};
    const TPanelFacts reversedTwo{false, true, true, false, 2};
    // With no flags set the standard panel is DE; the choice, fill-in and several-blank facts give
    // MC, FI and CO.
    EXPECT_EQ(ChooseQuestionPanel(standard), TQuestionPanel::DE);
    EXPECT_EQ(ChooseQuestionPanel(choices), TQuestionPanel::MC);
    EXPECT_EQ(ChooseQuestionPanel(fillIn), TQuestionPanel::FI);
    EXPECT_EQ(ChooseQuestionPanel(blanks), TQuestionPanel::CO);
    // Reversed facts with 1 in the last field give FI, with 2 give DE.
    EXPECT_EQ(ChooseQuestionPanel(reversedOne), TQuestionPanel::FI);
    EXPECT_EQ(ChooseQuestionPanel(reversedTwo), TQuestionPanel::DE);
    deck.FIBAsStandardActive = 1;
    // FIBAsStandardActive shows a fill-in pair on the standard panel.
    EXPECT_EQ(ChooseQuestionPanel(fillIn), TQuestionPanel::DE);
    deck.FIBAsStandardActive = 0;
    deck.AutoFIBActive = 1;
    EXPECT_EQ(ChooseQuestionPanel(standard), TQuestionPanel::FI);
    deck.AutoMCActive = 1;
    // With AutoMCActive and AutoFIBActive both set, a standard pair gets MC, while a fill-in pair
    // still gets FI.
    EXPECT_EQ(ChooseQuestionPanel(standard), TQuestionPanel::MC);
    EXPECT_EQ(ChooseQuestionPanel(fillIn), TQuestionPanel::FI);
    s.QAMode = qmBrowse;
    EXPECT_EQ(ChooseQuestionPanel(choices), TQuestionPanel::BR);
    s.QAMode = qmFastTimed;
    // Browse and fast timed mode override the pair's kind, giving BR and TM.
    EXPECT_EQ(ChooseQuestionPanel(choices), TQuestionPanel::TM);
    Study().EditorPreview = true;
    // An editor preview ignores the mode and shows the pair's own panel.
    EXPECT_EQ(ChooseQuestionPanel(choices), TQuestionPanel::MC);
}

TEST_F(QuestionRules, ReversalCandidates)
{
    TDeckSetUp& s = ::SetUp();
    // With neither setting on, no draw reverses a pair.
    EXPECT_FALSE(ReversalCandidate(0.1));
    s.AnsFirst = 1;
    // AnsFirst reverses whatever the draw.
    EXPECT_TRUE(ReversalCandidate(0.9));
    s.AnsFirst = 0;
    s.RandAnsFirst = 1;
    // RandAnsFirst reverses a draw below 0.5 and keeps one of 0.5.
    EXPECT_TRUE(ReversalCandidate(0.49));
    EXPECT_FALSE(ReversalCandidate(0.5));
    Deck().AutoMCActive = 1;
    // AutoMCActive makes a pair a candidate even at 0.99.
    EXPECT_TRUE(ReversalCandidate(0.99));
}

TEST_F(QuestionRules, ShuffledOrderIsAPermutationWithItsInverse)
{
    for (int count = 1; count <= 6; ++count) {
        // Slot 0 of the order is unused; slots 1 to count must hold 1 to count in some order.
        const std::array<int, 7> order = ShuffledChoiceOrder(count);
        std::vector<int> shown(order.begin() + 1, order.begin() + 1 + count);
        std::vector<int> expected(static_cast<size_t>(count));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_TRUE(std::is_permutation(shown.begin(), shown.end(), expected.begin()));
        const std::array<int, 7> inverse = InverseChoiceOrder(order);
        // The inverse maps each shown number back to its slot.
        for (int k = 1; k <= count; ++k)
            EXPECT_EQ(inverse[size_t(order[size_t(k)])], k);
    }
}

TEST_F(QuestionRules, ChosenChoicesGiveTheCodeTheWordsAndThePositions)
{
    const std::array<bool, 7> four{false, true, true, true, true, false, false};
    const std::array<bool, 7> six{false, true, true, true, true, true, true};
    const std::array<int, 7> shuffled{0, 3, 1, 4, 3, 5, 6};
    const std::array<int, 7> swapped{0, 2, 1, 4, 3, 5, 6};
    // Slots 1 and 3 shown at positions 2 and 4.
    TChosenChoices c = ChosenChoices(four, {false, false, true, false, true, false, false}, swapped);
    EXPECT_EQ(c.Code, QStringLiteral("50"));
    EXPECT_EQ(c.Words, QStringLiteral("Number 1 And Number 3"));
    ASSERT_EQ(c.Chosen.size(), 2u);
    EXPECT_EQ(c.Chosen[0], std::make_pair(2, 1));
    EXPECT_EQ(c.Chosen[1], std::make_pair(4, 3));
    // The sixth position alone gives its slot's number.
    c = ChosenChoices(six, {false, false, false, false, false, false, true}, shuffled);
    EXPECT_EQ(c.Code, QStringLiteral("6"));
    EXPECT_EQ(c.Words, QStringLiteral("Number 6"));
    EXPECT_EQ(c.Chosen[0].first, 6);
    c = ChosenChoices(four, {false, true, true, true, true, false, false}, swapped);
    // Choosing all four shown gives A, choosing none gives N.
    EXPECT_EQ(c.Code, QStringLiteral("A"));
    EXPECT_EQ(c.Words, QStringLiteral("All Of The Above"));
    c = ChosenChoices(four, {}, swapped);
    EXPECT_EQ(c.Code, QStringLiteral("N"));
    EXPECT_EQ(c.Words, QStringLiteral("None Of The Above"));
    // Choices 2 and 4 give 100.
    c = ChosenChoices(four, {false, false, true, false, true, false, false}, {0, 1, 2, 3, 4, 5, 6});
    // The same positions 2 and 4 without shuffling are slots 2 and 4, giving 100 instead of 50:
    // the code follows the slots.
    EXPECT_EQ(c.Code, QStringLiteral("100"));
}

TEST_F(QuestionRules, TypedAnswersAndBlanks)
{
    const std::vector<QString> answers{QStringLiteral("red"), QStringLiteral("blue")};
    const auto blanks = [](const char* a, const char* b) {
        return std::vector<QString>{QString::fromUtf8(a), QString::fromUtf8(b)};
    };
    // With the third argument false the blanks may come in any order, each answer used once, so
    // red twice fails; with the fourth true, Red fails against red, and with it false it passes.
    EXPECT_TRUE(BlanksRight(blanks("blue", "red"), answers, false, true));
    EXPECT_FALSE(BlanksRight(blanks("red", "red"), answers, false, true));
    EXPECT_FALSE(BlanksRight(blanks("Red", "blue"), answers, false, true));
    EXPECT_TRUE(BlanksRight(blanks("Red", "blue"), answers, false, false));
    // With the third argument true the order counts: blue, red fails and red, blue passes.
    EXPECT_FALSE(BlanksRight(blanks("blue", "red"), answers, true, true));
    EXPECT_TRUE(BlanksRight(blanks("red", "blue"), answers, true, true));
    const std::vector<QString> aba{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")};
    // Repeated answers count: B, A, A matches A, B, A, but three As do not, as there are only two.
    EXPECT_TRUE(BlanksRight({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("A")}, aba, false, true));
    EXPECT_FALSE(BlanksRight({QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")}, aba, false, true));

    const std::vector<QString> single{QStringLiteral("Au"), QStringLiteral(""), QStringLiteral("gold")};
    // A typed answer is right if it matches any listed answer, in case when asked; the empty entry
    // in the list does not make an empty answer right.
    EXPECT_TRUE(TypedAnswerRight(QStringLiteral("Au"), single, true));
    EXPECT_TRUE(TypedAnswerRight(QStringLiteral("GOLD"), single, false));
    EXPECT_FALSE(TypedAnswerRight(QStringLiteral("GOLD"), single, true));
    EXPECT_FALSE(TypedAnswerRight(QString(), single, false));
    // Case folding is Unicode's, not ASCII's.
    EXPECT_TRUE(SameTypedAnswer(QStringLiteral("ÉTÉ"), QStringLiteral("été"), false));
}

TEST_F(QuestionRules, GoToMarksThePassInANumericalRun)
{
    TDeckSession& deck = Deck();
    TDeckSetUp& s = ::SetUp();
    // GoToMode and Numerical make a go-to set pass marks; the marks string below lists PassMark
    // for pairs 1 to 10.
    s.GoToMode = 1;
    s.Numerical = 1;
    const auto marks = [&deck] {
        QString out;
        for (int n = 1; n <= deck.PairCount; ++n)
            out += QString::number(deck.PassMark[size_t(n)]);
        return out;
    };
    Selection().GoBackPairNo = 3;
    GoToPassMarks(3, 8);
    // Forward from 3 to 8 marks pairs 1 to 8; back from 8 to 3 leaves only 1 to 3.
    EXPECT_EQ(marks(), QStringLiteral("1111111100"));
    Selection().GoBackPairNo = 8;
    GoToPassMarks(8, 3);
    EXPECT_EQ(marks(), QStringLiteral("1110000000"));
    s.Reverse = 1;
    Selection().GoBackPairNo = 8;
    GoToPassMarks(8, 3);
    // With Reverse set, 8 to 3 marks 1 to 8 again, and 3 to 8 leaves 1, 2 and 8.
    EXPECT_EQ(marks(), QStringLiteral("1111111100"));
    Selection().GoBackPairNo = 3;
    GoToPassMarks(3, 8);
    EXPECT_EQ(marks(), QStringLiteral("1100000100"));
    // Back to the pair the last pick started from: nothing changes; out of
    // range numbers never reach past the arrays.
    Selection().GoBackPairNo = 5;
    GoToPassMarks(3, 5);
    // A go-to from 3 to 5 while GoBackPairNo is 5 leaves the marks as they were.
    EXPECT_EQ(marks(), QStringLiteral("1100000100"));
    s.Reverse = 0;
    Selection().GoBackPairNo = 0;
    GoToPassMarks(1, 50);
    // With GoBackPairNo 0, going to 50 marks all ten pairs; with GoToMode 0 nothing changes.
    EXPECT_EQ(marks(), QStringLiteral("1111111111"));
    s.GoToMode = 0;
    GoToPassMarks(10, 1);
    EXPECT_EQ(marks(), QStringLiteral("1111111111"));
}

TEST_F(QuestionRules, TestBarMoves)
{
    TDeckSession& deck = Deck();
    std::vector<bool> unanswered(11, false);
    unanswered[2] = unanswered[7] = true;
    const auto open = [&unanswered](int n) { return unanswered[size_t(n)]; };
    // From 3 the next open pair is 7; from 7 and from 10 the search wraps round to 2.
    EXPECT_EQ(NextUnansweredPair(3, 10, open), 7);
    EXPECT_EQ(NextUnansweredPair(7, 10, open), 2);
    EXPECT_EQ(NextUnansweredPair(10, 10, open), 2);
    unanswered[2] = false;
    // With only pair 7 open, the search from 7 comes back to 7 itself.
    EXPECT_EQ(NextUnansweredPair(7, 10, open), 7);

    deck.CurrentPairNo = 10;
    std::fill(deck.PassMark.begin(), deck.PassMark.end(), int(pmMissed));
    // From pair 10, forward wraps to 1 and marks it asked, while the other pairs, filled with
    // missed marks above, read not asked afterwards.
    TestForward();
    EXPECT_EQ(deck.CurrentPairNo, 1);
    EXPECT_EQ(deck.PassMark[1], pmAsked);
    EXPECT_EQ(deck.PassMark[2], pmNotAsked);
    EXPECT_EQ(deck.PassMark[10], pmNotAsked);
    TestForward();
    EXPECT_EQ(deck.CurrentPairNo, 2);
    EXPECT_EQ(deck.PassMark[2], pmAsked);
    TestBack();
    // Back from 2 goes to 1, then wraps round to 10.
    TestBack();
    EXPECT_EQ(deck.CurrentPairNo, 10);
}

TEST_F(QuestionRules, FastTimedNextPair)
{
    // In order, 3 goes to 4 and 10 wraps to 1.
    EXPECT_EQ(FastTimedNextPair(3, 10, false), 4);
    EXPECT_EQ(FastTimedNextPair(10, 10, false), 1);
    // One pair with random order: no endless search for another.
    EXPECT_EQ(FastTimedNextPair(1, 1, true), 1);
    for (int i = 0; i < 50; ++i) {
        // In random order, from 2 of 3 the next pair is never 2 and stays within 1 to 3.
        const int next = FastTimedNextPair(2, 3, true);
        EXPECT_NE(next, 2);
        EXPECT_GE(next, 1);
        EXPECT_LE(next, 3);
    }
}

TEST_F(QuestionRules, HintSequence)
{
    const struct {
        int index;
        bool hint2, hint3;
        int hint, next;
        bool last;
    } cases[] = {
        {0, true, true, 1, 1, false},
        {0, false, false, 1, 0, true},
        {1, true, true, 2, 2, false},
        {1, true, false, 2, 0, true},
        {2, true, true, 3, 0, true},
    };
    for (const auto& c : cases) {
        // From index 0 with a second hint, hint 1 is given with 1 next; without the second hint,
        // hint 1 is the last and the index goes back to 0; from index 2, hint 3 is always the
        // last.
        const THintStep step = NextHintStep(c.index, c.hint2, c.hint3);
        EXPECT_EQ(step.hint, c.hint);
        EXPECT_EQ(step.nextIndex, c.next);
        EXPECT_EQ(step.last, c.last);
        EXPECT_EQ(step.title, c.last ? QStringLiteral("This is the last Hint") : QStringLiteral("There are more Hints"));
    }
}

} // namespace
