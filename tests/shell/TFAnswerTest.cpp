/*
 * Walks the answer window through each kind of pair: a question is asked, an answer is given as
 * right or wrong, and then the window is inspected. For each case it checks which panel is visible
 * and the answer text shown. For multiple-choice panels it also checks the verdict, the right or
 * wrong image and the focused button. Each case also checks the window title, the pair number and
 * that the exit item stays available. The cases run in order on one open deck, so each one starts
 * from the state the previous one left.
 */
#include "AnswerFixture.h"

#include "deck/DeckLoad.h"
#include "deck/ProductInfo.h"
#include "deck/SelectionPools.h"
#include "shell/TFActualAnswer.h"
#include "shell/TFMyAnswer.h"
#include "support/Screenshots.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

// The answer window as a learner meets it: every pair kind judged and shown,
// the verdict recorded when it is left, and the next question asked.

namespace {

using platform::MsgAnswer;

const QString PromotionDialog = QStringLiteral("TimPromo");

TEST_F(AnswerFixture, EveryPairKindIsJudgedAndShownWithItsRightAnswer)
{
    open();
    const struct {
        int pair;
        bool right;
        const char* panel;
        const char* shown;
    } cases[] = {
        {Standard, true, "DE", "Paris"},
        {Choice, true, "MC", "The Nile\r\n\r\nThe correct answer is:\r\nNumber 1\r\n\r\n\r\nNile"},
        {Choice, false, "MC", "The Nile\r\n\r\nThe correct answer is:\r\nNumber 1\r\n\r\n\r\nNile"},
        {TrueFalse, true, "MC", "True.\r\n\r\nThe correct answer is:\r\n\r\nTrue"},
        {FalseStatement, false, "MC", "False.\r\n\r\nThe correct answer is:\r\n\r\nFalse"},
        {YesNo, false, "MC", "Yes.\r\n\r\nThe correct answer is:\r\n\r\nYes"},
        {FillIn, true, "MC", "Au\r\n\r\nAu"},
        {FillIn, false, "MC", "Au\r\n\r\nAu"},
        {Blanks, true, "MC",
            "I am, you are, she is.\r\n\r\nYou had to answer with all of the following:\r\n\r\n1. am\r\n2. are\r\n3. is\r\n"},
        {Blanks, false, "MC",
            "I am, you are, she is.\r\n\r\nYou had to answer with all of the following:\r\n\r\n1. am\r\n2. are\r\n3. is\r\n"},
        {TwoChoices, true, "MC",
            "Mercury and Venus.\r\n\r\nThe correct answer is:\r\nNumber 1\r\n\r\n\r\nMercury\r\n\r\n and Number "
            "3\r\n\r\n\r\nVenus\r\n\r\n"},
        {ChoicesTwoAndFour, true, "MC",
            "4 and 16.\r\n\r\nThe correct answer is:\r\nNumber 2\r\n\r\n\r\n4\r\n\r\n and Number 4\r\n\r\n\r\n16\r\n\r\n"},
        {AllChoices, false, "MC", "All of them.\r\n\r\nThe correct answer is:\r\nAll Of The Above"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        // The question is asked before the answer window is checked, and the next ask hides that
        // window again.
        ask(c.pair);
        answerShown(c.right);
        ASSERT_TRUE(answer->isVisible());
        EXPECT_FALSE(question->isVisible());
        // The panel is found by elimination: DE if it is not hidden, else MC, else BR.
        const QString panel = !answer->DE->isHidden() ? QStringLiteral("DE")
            : !answer->MC->isHidden()                 ? QStringLiteral("MC")
                                                      : QStringLiteral("BR");
        EXPECT_EQ(panel, QString::fromLatin1(c.panel));
        // The expected texts keep their CR-LF line breaks, and for blanks a trailing one, exactly
        // as the window builds them.
        EXPECT_EQ(shownAnswer(), QString::fromUtf8(c.shown));
        if (panel == u"MC") {
            // Only the MC panel records a verdict. It shows Image2 when the answer was right,
            // Image3 when it was wrong, and moves focus to BBNextQ.
            EXPECT_EQ(Study().AnswerJudgedRight, c.right);
            EXPECT_EQ(answer->Image2->isVisibleTo(answer), c.right);
            EXPECT_EQ(answer->Image3->isVisibleTo(answer), !c.right);
            EXPECT_EQ(answer->focusWidget(), answer->BBNextQ);
        } else {
            EXPECT_FALSE(answer->Image2->isVisibleTo(answer));
            // For the DE panel the learner judges the answer, so focus stays on BBCorrect and no
            // verdict image is shown.
            EXPECT_EQ(answer->focusWidget(), answer->BBCorrect);
        }
        EXPECT_EQ(answer->windowTitle(), QStringLiteral("Answer - Ask all Questions Equally Often Mode - SAMPLER.QZS"));
        // PANumber shows the pair's number, which is the case's pair value.
        EXPECT_EQ(answer->PANumber->text(), QString::number(c.pair));
        EXPECT_TRUE(main->ItemWanted(main->FileExitQA));
    }
}
} // namespace
