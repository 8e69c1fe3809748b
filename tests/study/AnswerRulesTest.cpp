/*
 * Checks the answer window's rule functions on the shared deck, set-up and study state alone: how
 * choice, typed and blank answers are judged, which kind and panel a pair gets, captions, marks
 * and indicator images, timer ticks, what leaving the window does, and the pop-up pause. Several
 * tests change one global field after another and never undo it, so each later expectation depends
 * on every setting made above it in the same test.
 */
#include "shell/ShellTestEnvironment.h"

#include "deck/DeckTypes.h"
#include "deck/Globals.h"
#include "study/AnswerRules.h"
#include "study/QuestionRules.h"
#include "study/StudyState.h"

#include <gtest/gtest.h>

// The answer window's rules, without a window.

namespace {

class AnswerRules : public ::testing::Test {
protected:
    // Resetting on both ends keeps fields set by one test out of the next, because the rules read
    // global state rather than arguments.
    AnswerRules() { ResetStudy(); }
    ~AnswerRules() override { ResetStudy(); }
    ShellTestEnvironment env;
};

TEST_F(AnswerRules, ChoiceAnswersMustMatchTheCodeExactly)
{
    const struct {
        const char* chosen;
        const char* code;
        bool autoMC;
        bool timedOut;
        bool right;
    } cases[] = {
        {"50", "50", false, false, true},
        {"A", "a", false, false, false}, // the code comparison respects case
        {"N", "N", false, false, true},
        {"1", "1", false, true, false}, // the countdown ran out
        {"1", "", true, false, true}, // the first automatic candidate is the right one
        {"2", "", true, false, false},
        {"", "", false, false, true},
    };
    // A code is compared exactly and case-sensitively, a timeout makes even a match wrong, and
    // with automatic choices the empty code leaves slot 1 as the only right pick.
    for (const auto& c : cases)
        EXPECT_EQ(ChoiceAnswerRight(QString::fromLatin1(c.chosen), QString::fromLatin1(c.code), c.autoMC, c.timedOut), c.right)
            << c.chosen << " " << c.code;
}

TEST_F(AnswerRules, TypedAnswersMatchAnyAnswerWithOrWithoutCase)
{
    // Slots 3 to 5 are empty so the cases can show that empty answers beyond the first never
    // match.
    const std::array<QString, 6> answers{
        QStringLiteral("Au"), QStringLiteral("Gold"), QString(), QString(), QString(), QStringLiteral("aurum")};
    const struct {
        const char* typed;
        bool checkCase;
        bool right;
    } cases[] = {
        {"Au", true, true}, {"au", false, true}, {"au", true, false}, {"gold", false, true}, // answer 2 except for case
        {"gold", true, false}, {"aurum", true, true}, {"", false, false}, // empty answers 3-5 do not count
        {" Au", false, false}, // compared whole, without trimming
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleFillInRight(QString::fromLatin1(c.typed), answers, c.checkCase), c.right) << c.typed << c.checkCase;
    // The first answer is compared even when it is empty.
    EXPECT_TRUE(SingleFillInRight(QString(), {}, false));
}

TEST_F(AnswerRules, BlanksInAnyOrderUseEachAnswerOnce)
{
    // Answers hold "A" twice and "B" once, so three "A" blanks fail: each answer can be used by
    // one blank only, and "B" is left unmatched.
    const std::vector<QString> answers{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")};
    const auto blanks = [](const char* a, const char* b, const char* c) {
        return std::vector<QString>{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c)};
    };
    EXPECT_TRUE(BlanksRight(blanks("B", "A", "A"), answers, false, true));
    // The same blanks that pass in any order fail once the third argument is true, so that flag
    // alone decides the outcome here.
    EXPECT_FALSE(BlanksRight(blanks("B", "A", "A"), answers, true, true));
    EXPECT_FALSE(BlanksRight(blanks("A", "A", "A"), answers, false, true));
    EXPECT_FALSE(BlanksRight(blanks("A", "BlAnK", "A"), answers, false, true));
    // Zero blanks against zero answers counts as right.
    EXPECT_TRUE(BlanksRight({}, {}, false, true)); // no blanks at all
}

TEST_F(AnswerRules, TheKindAndThePanelFollowThePairAndTheMode)
{
    const struct {
        TAnswerFacts facts;
        TAnswerKind kind;
        TAnswerPanel panel;
    } cases[] = {
        {{}, TAnswerKind::Standard, TAnswerPanel::DE},
        {{.answerCode = true}, TAnswerKind::Choice, TAnswerPanel::MC},
        {{.firstFillIn = true, .fillInPair = true}, TAnswerKind::FillIn, TAnswerPanel::MC},
        {{.autoMCShown = true}, TAnswerKind::Choice, TAnswerPanel::DE},
        {{.autoMCShown = true, .fillInPair = true}, TAnswerKind::Standard, TAnswerPanel::DE},
        // A reversed pair shows its question side: typed back, it is judged.
        {{.firstFillIn = true, .fillInPair = true, .reversed = true}, TAnswerKind::Standard, TAnswerPanel::DE},
        {{.firstFillIn = true, .fillInPair = true, .reversed = true, .reversedTyped = true}, TAnswerKind::FillIn,
            TAnswerPanel::MC},
    };
    // Each row checks both functions on the same facts: with automatic choices shown, a fill-in
    // pair becomes Standard, and a reversed fill-in pair is a FillIn again only when typed back.
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerKindOf(c.facts), c.kind);
        EXPECT_EQ(ChooseAnswerPanel(c.facts), c.panel);
    }
    // Fill-in pairs shown as standard ones are judged by the learner.
    Deck().FIBAsStandardActive = 1;
    // From here every setting stays in force: fill-in-as-standard sends a first fill-in to DE,
    // automatic choices then send empty facts to MC, browse mode gives BR, and editor preview wins
    // over browse with MC.
    EXPECT_EQ(ChooseAnswerPanel({.firstFillIn = true}), TAnswerPanel::DE);
    Deck().AutoMCActive = 1;
    EXPECT_EQ(ChooseAnswerPanel({}), TAnswerPanel::MC);
    ::SetUp().QAMode = qmBrowse;
    EXPECT_EQ(ChooseAnswerPanel({.answerCode = true}), TAnswerPanel::BR);
    Study().EditorPreview = true;
    EXPECT_EQ(ChooseAnswerPanel({.answerCode = true}), TAnswerPanel::MC);
}

TEST_F(AnswerRules, CaptionsMarksAndImages)
{
    // The captions below end in the source file's name in upper case, "FRENCH.QZS" from
    // "French.qzs".
    Deck().SourceFile = QStringLiteral("C:\\Decks\\French.qzs");
    Deck().StatsFile = Deck().DeckDataFile = QStringLiteral("C:\\Decks\\French.qzd");
    const struct {
        int mode;
        const char* caption;
    } modes[] = {{qmEqual, "Answer - Ask all Questions Equally Often Mode - FRENCH.QZS"},
        {qmPriorityList, "Answer - Frequency Based on List Mode - FRENCH.QZS"},
        {qmRange, "Answer - Frequency Based on Range Mode - FRENCH.QZS"},
        {qmHistory, "Answer - Frequency Based on History Mode - FRENCH.QZS"},
        {qmLeitner, "Answer - Leitner Box System Mode - FRENCH.QZS"}, {qmBrowse, "Answer - Unscored Browse Mode - FRENCH.QZS"},
        {qmFastTimed, "Answer - Unscored Timed Mode - FRENCH.QZS"}};
    for (const auto& m : modes) {
        ::SetUp().QAMode = m.mode;
        EXPECT_EQ(AnswerCaption(), QString::fromLatin1(m.caption));
    }
    Study().EditorPreview = true;
    // Editor preview replaces the mode name in the caption whatever QAMode holds.
    EXPECT_EQ(AnswerCaption(), QStringLiteral("Answer - Preview from Editor - FRENCH.QZS"));

    // Priority values toggle in pairs, 0 to 1, 2 to 3 and 3 to 2; 3 reads as on the list and 2 as
    // off it in the captions below.
    EXPECT_EQ(PriorityToggled(0), 1);
    EXPECT_EQ(PriorityToggled(2), 3);
    EXPECT_EQ(PriorityToggled(3), 2);
    EXPECT_EQ(PriorityCaption(3), QStringLiteral("&Remove Pair from Priority List"));
    EXPECT_EQ(PriorityCaption(2), QStringLiteral("&Add Pair to Priority List"));
    EXPECT_EQ(DisableCaption(2), QStringLiteral("Re-&enable this Pair"));
    EXPECT_EQ(DisableCaption(1), QStringLiteral("&Disable this Pair"));

    // Images come as a pair of indices: 0 gives (0, 1), 4 gives (8, 9), 5 gives (14, 15), and a
    // negative value falls back to (0, 1).
    EXPECT_EQ(IndicatorImages(0), std::make_pair(0, 1));
    EXPECT_EQ(IndicatorImages(4), std::make_pair(8, 9));
    EXPECT_EQ(IndicatorImages(5), std::make_pair(14, 15));
    EXPECT_EQ(IndicatorImages(-3), std::make_pair(0, 1));
}

TEST_F(AnswerRules, TheTimerTicks)
{
    TDeckSetUp& s = ::SetUp();
    // Autopilot with "AutoATime" 5 leaves on the sixth tick, blinking its buttons.
    s.AutoPilot = 1;
    s.AutoATime = 5;
    // Six ticks, 0 to 5: only tick 5 hides the window, the autopilot buttons show on even ticks,
    // and the indicators stay hidden throughout.
    for (int tick = 0; tick < 6; ++tick) {
        const TAnswerTick t = AnswerTick(tick, false);
        EXPECT_EQ(t.hide, tick == 5) << tick;
        EXPECT_EQ(t.autopilotButtons, tick % 2 == 0) << tick;
        EXPECT_TRUE(t.indicatorsHidden);
    }
    // In history and Leitner modes the autopilot does not move on.
    s.QAMode = qmHistory;
    // Tick 10 is well past AutoATime 5, yet history mode still does not hide.
    EXPECT_FALSE(AnswerTick(10, false).hide);
    s.AutoPilot = 0;
    s.QAMode = qmEqual;
    s.ContinueOnCorrect = 1;
    // Continue-on-correct hides at tick 0 only when the second argument, the answer being right,
    // is true.
    EXPECT_TRUE(AnswerTick(0, true).hide);
    EXPECT_FALSE(AnswerTick(0, false).hide);
    // The indicator shows on odd ticks and hides on even ones when it flashes.
    EXPECT_TRUE(AnswerTick(1, false).verdictShown);
    EXPECT_TRUE(AnswerTick(2, false).verdictHidden);
    s.FlashCI = 0;
    // With FlashCI 0, tick 2 no longer hides the verdict.
    EXPECT_FALSE(AnswerTick(2, false).verdictHidden);
}

TEST_F(AnswerRules, LeavingRecordsOnlyAJudgedStepOfAnOpenDeck)
{
    TDeckSession& deck = Deck();
    TStudyState& study = Study();
    deck.DeckOpen = true;
    const auto leave = [] {
        const TAnswerLeave l = AnswerLeave();
        // The flags are read in this order: scored step, record, pick, hand back.
        return std::array<bool, 4>{l.scoredStep, l.record, l.pick, l.handBack};
    };
    using Flags = std::array<bool, 4>;
    // An open deck in a scoring mode does all four; each case below sets one condition and clears
    // it again, so only that condition differs.
    EXPECT_EQ(leave(), (Flags{true, true, true, true}));
    study.TryAgainPending = true;
    EXPECT_EQ(leave(), (Flags{true, false, false, true}));
    study.TryAgainPending = false;
    study.AnswerGoToPending = true;
    EXPECT_EQ(leave(), (Flags{true, false, false, true}));
    study.AnswerGoToPending = false;
    study.MainGoToPending = true;
    // A go-to from the main window also withholds the hand-back, unlike a try-again or a go-to
    // from the answer window.
    EXPECT_EQ(leave(), (Flags{true, false, false, false}));
    study.MainGoToPending = false;
    ::SetUp().AutoPilot = 1;
    EXPECT_EQ(leave(), (Flags{true, false, true, true}));
    ::SetUp().AutoPilot = 0;
    deck.Redisplaying = true;
    // A redisplay still records but neither picks nor hands back.
    EXPECT_EQ(leave(), (Flags{true, true, false, false}));
    deck.Redisplaying = false;
    study.EditorPreview = true;
    EXPECT_EQ(leave(), (Flags{true, false, false, false}));
    study.EditorPreview = false;
    deck.DeckOpen = false;
    // The closed deck stays closed into the browse case, where not even the step is scored.
    EXPECT_EQ(leave(), (Flags{true, false, false, true}));
    ::SetUp().QAMode = qmBrowse;
    EXPECT_EQ(leave(), (Flags{false, false, false, false}));
}

TEST_F(AnswerRules, ThePopUpPauseLastsHalfToOneAndAHalfIntervals)
{
    ::SetUp().PopupInterval = 5;
    // The pause is random, so 200 draws test the bounds: with interval 5 every draw falls between
    // 150 and 445 seconds, that is 30 to 89 times the interval.
    for (int draw = 0; draw < 200; ++draw) {
        const qint64 pause = PopUpPauseSeconds();
        EXPECT_GE(pause, 30 * 5);
        EXPECT_LE(pause, 89 * 5);
    }
    ::SetUp().PopupInterval = 0;
    // A zero interval always gives a zero pause.
    EXPECT_EQ(PopUpPauseSeconds(), 0);
}

} // namespace
