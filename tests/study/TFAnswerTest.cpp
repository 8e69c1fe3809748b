/*
 * Drives the answer window through AnswerFixture. open loads the sample deck with optional
 * settings lines, ask shows a pair's question, answerShown moves on to the answer with the verdict
 * given, and leave ends it with that verdict. Results are read from the shared Deck(), Study(),
 * ::SetUp() and Globals() state, from the visible controls, and from the records written when the
 * deck closes. The scripted prompt answers each message box, input and dialog in the order the
 * test queued them. env gives the tests a clock they advance by hand, files in the deck folder,
 * and media players whose played lists can be read.
 */
#include "AnswerFixture.h"

#include "deck/DeckLoad.h"
#include "deck/Globals.h"
#include "deck/ProductInfo.h"
#include "deck/SelectionPools.h"
#include "deck/Warnings.h"
#include "study/PictureBox.h"
#include "study/TFActualAnswer.h"
#include "study/TFMyAnswer.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <set>

// The answer window as a learner meets it: every pair kind judged and shown,
// the verdict recorded when it is left, and the next question asked.

namespace {

using platform::MsgAnswer;

const QString PromotionDialog = QStringLiteral("TimPromo");

TEST_F(AnswerFixture, EveryPairKindIsJudgedAndShownWithItsRightAnswer)
{
    open();
    // Each case gives the pair asked, the verdict passed to answerShown, the panel expected (DE
    // for a pair the learner judges, MC for a pair the program judges), and the exact plain text
    // of the shown answer with its CRLF line ends.
    const struct {
        int pair;
        bool right;
        const char* panel;
        const char* shown;
    } cases[] = {
        {Standard, true, "DE", "Paris"},
        {Choice, true, "MC", "The Nile\r\n\r\nThe correct answer is:\r\nNumber 1\r\n\r\nNile"},
        {Choice, false, "MC", "The Nile\r\n\r\nThe correct answer is:\r\nNumber 1\r\n\r\nNile"},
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
            "Mercury and Venus.\r\n\r\nThe correct answer is:\r\nNumber 1\r\n\r\nMercury\r\n\r\n and Number "
            "3\r\n\r\nVenus\r\n\r\n"},
        {ChoicesTwoAndFour, true, "MC",
            "4 and 16.\r\n\r\nThe correct answer is:\r\nNumber 2\r\n\r\n4\r\n\r\n and Number 4\r\n\r\n16\r\n\r\n"},
        {AllChoices, false, "MC", "All of them.\r\n\r\nThe correct answer is:\r\nAll Of The Above"},
    };
    // Choice, FillIn and Blanks each appear right and wrong with the same expected text. The shown
    // answer does not depend on the verdict; only the images, the flag and the focus do.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        ask(c.pair);
        answerShown(c.right);
        ASSERT_TRUE(answer->isVisible());
        EXPECT_FALSE(question->isVisible());
        // The first panel not hidden wins, in the order DE, MC, BR. BR belongs to browse mode,
        // which none of these cases uses.
        const QString panel = !answer->DE->isHidden() ? QStringLiteral("DE")
            : !answer->MC->isHidden()                 ? QStringLiteral("MC")
                                                      : QStringLiteral("BR");
        EXPECT_EQ(panel, QString::fromLatin1(c.panel));
        EXPECT_EQ(shownAnswer(), QString::fromUtf8(c.shown));
        // Judged pairs show the right image for a right verdict and the wrong image otherwise, and
        // put the focus on the next-question button. Self-judged pairs show no verdict image and
        // leave the focus on Correct for the learner.
        if (panel == u"MC") {
            EXPECT_EQ(Study().AnswerJudgedRight, c.right);
            EXPECT_EQ(answer->Image2->isVisibleTo(answer), c.right);
            EXPECT_EQ(answer->Image3->isVisibleTo(answer), !c.right);
            EXPECT_EQ(answer->focusWidget(), answer->BBNextQ);
        } else {
            EXPECT_FALSE(answer->Image2->isVisibleTo(answer));
            EXPECT_EQ(answer->focusWidget(), answer->BBCorrect);
        }
        // The title carries the study mode the deck opened in and the deck's file name.
        EXPECT_EQ(answer->windowTitle(), QStringLiteral("Answer - Ask all Questions Equally Often Mode - SAMPLER.QZS"));
        // The number panel shows the pair number, which for the sample deck equals the constant
        // used to ask it.
        EXPECT_EQ(answer->PANumber->text(), QString::number(c.pair));
        // Closing the deck stays offered while the answer is up.
        EXPECT_TRUE(main->ItemWanted(main->FileExitQA));
    }
}

TEST_F(AnswerFixture, LeavingRecordsTheVerdictAndAsksTheNextPair)
{
    open();
    const struct {
        int pair;
        bool right;
    } cases[] = {{Standard, true}, {Standard, false}, {Choice, true}, {FillIn, false}, {Blanks, true}, {YesNo, false}};
    // Running totals of the verdicts, compared with the session counts after each leave. The six
    // cases end with three right and three wrong.
    int correct = 0;
    int wrong = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        ask(c.pair);
        // Read before each answer because Standard is asked twice, so the expected rise is one
        // over whatever the earlier case left.
        const int correctBefore = Deck().CorrectToday[size_t(c.pair)];
        const int wrongBefore = Deck().IncorrectToday[size_t(c.pair)];
        answerShown(c.right);
        leave(c.right);
        (c.right ? correct : wrong) += 1;
        EXPECT_FALSE(answer->isVisible());
        EXPECT_TRUE(question->isVisible());
        EXPECT_TRUE(Deck().QuestionStage);
        EXPECT_EQ(Deck().CorrectToday[size_t(c.pair)], correctBefore + (c.right ? 1 : 0));
        EXPECT_EQ(Deck().IncorrectToday[size_t(c.pair)], wrongBefore + (c.right ? 0 : 1));
        // Only a missed pair has its pass mark checked; a right one may carry any mark.
        if (!c.right) {
            EXPECT_EQ(Deck().PassMark[size_t(c.pair)], pmMissed);
        }
        EXPECT_EQ(Deck().SessionCorrect, correct);
        EXPECT_EQ(Deck().SessionWrong, wrong);
        // The answer window's hide stored its place; its timers are off.
        EXPECT_FALSE(answer->Timer1->isActive());
        EXPECT_FALSE(answer->Timer2->isActive());
    }
    // The score shows from the next answer on.
    ask(Standard);
    answerShown(true);
    EXPECT_EQ(answer->PTotal->text(), QStringLiteral("6"));
    EXPECT_EQ(answer->PCorrect->text(), QStringLiteral("3"));
    EXPECT_EQ(answer->PPercent->text(), QStringLiteral("50 %"));
    // Resetting zeroes the session counts and empties the panels rather than showing zeros.
    answer->ResetStatusBarStatistics1Click();
    EXPECT_EQ(Deck().SessionCorrect, 0);
    EXPECT_TRUE(answer->PTotal->text().isEmpty());
}

// The names of the controls the Tab key can reach, in the window's focus chain.
QStringList tabChain(QWidget* window)
{
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            names.push_back(w->objectName());
    return names;
}

// The answer window is first shown long after start: that show has the Tab
// order, the place and the least size of every later one.
TEST_F(AnswerFixture, TheFirstShowHasTheTabOrderPlaceAndSizeOfEveryShow)
{
    open();
    ask(Standard);
    answerShown(true);
    ASSERT_TRUE(answer->isVisible());
    // Hidden panels' buttons are listed too, because the walk checks the focus policy, not whether
    // a control can be seen.
    EXPECT_EQ(tabChain(answer),
        (QStringList{"SBShowMyAnswer", "SBComment", "MP2Play", "MP2Previous", "MP2Stop", "Memo1", "RTFEdit", "BBCorrect",
            "BBIncorrect", "BBShowAgain", "BBAddToList2", "BBDisable2", "SBStop1", "SBPause1", "BBNextQ", "BBTryAgain",
            "BBAddToList1", "BBDisable1", "SBStop4", "SBPause4", "BBReturnToQuestion"}));
    EXPECT_TRUE(testsupport::saveScreenshot(*answer, QStringLiteral("answer"), QStringLiteral("first-show")));
    // Captured after the first show; the second show, for the next pair, must give the same
    // geometry and least size.
    const QRect place = answer->geometry();
    const QSize least = answer->minimumSize();
    leave(true);
    ask(Standard);
    answerShown(true);
    EXPECT_EQ(answer->geometry(), place);
    EXPECT_EQ(answer->minimumSize(), least);
}

// Statistics reset before the answer window was ever shown count from nothing
// in its first show.
TEST_F(AnswerFixture, StatisticsResetBeforeTheFirstAnswerCountFromNothingInIt)
{
    open();
    // Session counts set by hand as though answers had been given, then reset from the main window
    // before the answer window was ever shown.
    Deck().SessionCorrect = 3;
    Deck().SessionWrong = 1;
    main->ResetCurrentStats1Click();
    EXPECT_EQ(Deck().SessionCorrect, 0);
    EXPECT_EQ(Deck().SessionWrong, 0);
    ask(Standard);
    answerShown(true);
    // A fresh count shows as empty text in each status panel, not as zero.
    for (QLabel* panel : {answer->PTotal, answer->PCorrect, answer->PIncorrect, answer->PPercent})
        EXPECT_EQ(panel->text(), QString()) << panel->objectName().toStdString();
}

TEST_F(AnswerFixture, TheKeyboardAloneAnswersAndLeaves)
{
    open();
    ask(Standard);
    answerShown(true);
    ASSERT_EQ(answer->focusWidget(), answer->BBCorrect);
    // Enter presses the button that has the focus.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return sent to the focused button presses it: Correct records the Standard pair and hides
    // the answer.
    QApplication::sendEvent(answer->BBCorrect, &enter);
    EXPECT_FALSE(answer->isVisible());
    EXPECT_EQ(Deck().CorrectToday[Standard], 1);
    // Each verdict and leave button has its own accelerator.
    std::set<QChar> keys;
    for (QPushButton* b :
        {answer->BBCorrect, answer->BBIncorrect, answer->BBShowAgain, answer->BBAddToList2, answer->BBDisable2}) {
        const int amp = b->text().indexOf(u'&');
        ASSERT_GE(amp, 0) << b->objectName().toStdString();
        EXPECT_TRUE(keys.insert(b->text().at(amp + 1).toLower()).second) << b->text().toStdString();
    }
    // These buttons are only required to have an accelerator; their letters are not checked
    // against the set.
    for (QPushButton* b : {answer->BBNextQ, answer->BBTryAgain, answer->BBReturnToQuestion})
        EXPECT_TRUE(b->text().contains(u'&'));
}

TEST_F(AnswerFixture, TryAgainAsksTheSamePairWithoutRecordingAnything)
{
    open();
    ask(Choice);
    answerShown(false);
    // Try Again goes back to the same pair's question and adds nothing to the day's or the
    // session's wrong counts.
    answer->BBTryAgain->click();
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, Choice);
    EXPECT_EQ(Deck().IncorrectToday[Choice], 0);
    EXPECT_EQ(Deck().SessionWrong, 0);
    // The question shows keeping its draws until it is left again.
    EXPECT_TRUE(Study().TryAgainPending);
    // The "/N" switch takes the button away.
    Globals().NoRetrySwitch = true;
    answerShown(true);
    EXPECT_FALSE(answer->BBTryAgain->isEnabled());
    EXPECT_FALSE(answer->BBShowAgain->isEnabled());
    Globals().NoRetrySwitch = false;
}

TEST_F(AnswerFixture, CommentsAreShownOneAfterAnotherAndTheButtonStopsFlashing)
{
    // The first pair's single comment is split into two, and pair 9's answer gets a sound-file
    // comment whose file is written to the deck folder below.
    QByteArray deck = sampleDeck();
    deck.replace("A1=<HC1>Paris has been the capital for most of the last thousand years.%Paris",
        "A1=<HC1>First comment.<HC2>Second comment.%Paris");
    deck.replace("A9=20", "A9=<HC1>chime.wav%20");
    open({}, deck);
    env.writeFile(QStringLiteral("Decks/chime.wav"), "RIFF");
    ask(Standard);
    answerShown(true);
    EXPECT_TRUE(answer->SBComment->isEnabled());
    // Timer2 drives the flashing of the comment button while comments remain unread.
    EXPECT_TRUE(answer->Timer2->isActive());
    const struct {
        const char* caption;
        const char* text;
        bool flashing;
    } clicks[] = {{"There Are More Comments", "First comment.", true}, {"This Is The Last Comment", "Second comment.", false},
        {"There Are More Comments", "First comment.", false}};
    for (const auto& c : clicks) {
        prompt.expectDialog(MyAnswerDialog, {});
        answer->SBCommentClick();
        // The latest prompt record holds the dialog's arguments; the content is turned back into a
        // document so that its plain text can be compared.
        const ScriptedPrompt::Seen& seen = prompt.seen().back();
        EXPECT_EQ(seen.args.value(MyAnswerCaptionArg).toString(), QString::fromLatin1(c.caption));
        EXPECT_EQ(MyAnswerDocument(seen.args.value(MyAnswerContentArg).toString()).plainText(), QString::fromLatin1(c.text));
        EXPECT_EQ(answer->Timer2->isActive(), c.flashing);
    }
    // Ctrl+H reaches the comment button while the answer is up.
    prompt.expectDialog(MyAnswerDialog, {});
    // Only the expectation is queued; the shortcut's handler must take it from the prompt.
    main->ClickHorCButtonClick();
    // A right answer has no comment with "NoComment" 1.
    ::SetUp().NoComment = 1;
    ask(Choice);
    answerShown(true);
    EXPECT_FALSE(answer->SBComment->isEnabled());
    EXPECT_FALSE(answer->Timer2->isActive());
    ask(Choice);
    answerShown(false);
    EXPECT_TRUE(answer->SBComment->isEnabled());
    // A sound file plays to its end, and an empty box follows.
    ask(Worked);
    answerShown(true);
    // The comment is a sound, so the learner sees only the last-comment message. The sound must
    // then appear exactly once in some player's played list.
    prompt.expectMessage(QStringLiteral("That was the last comment"), MsgAnswer::OK);
    answer->SBCommentClick();
    bool played = false;
    for (const FakeMediaPlayer* player : players)
        played = played || player->played.filter(QStringLiteral("chime.wav")).size() == 1;
    EXPECT_TRUE(played);
}

TEST_F(AnswerFixture, ShowMyAnswerOpensTheLearnersOwnAnswer)
{
    open();
    ask(FillIn);
    answerShown(false);
    EXPECT_TRUE(answer->SBShowMyAnswer->isEnabled());
    // The main window's menu item opens the learner's own answer through the prompt as the
    // actual-answer dialog.
    prompt.expectDialog(ActualAnswerDialog, {});
    main->ShowMyAnswer1Click();
    EXPECT_TRUE(prompt.allAnswered());
    // The window itself shows work cell 6 in the answer's background.
    TFActualAnswer* window = main->FActualAnswer;
    // Shown directly, the window shows the text typed for the wrong verdict, Ag, not the right Au.
    window->FormShow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Your Answer Was..."));
    EXPECT_EQ(window->Memo1->readDocument().plainText(), QStringLiteral("Ag"));
    EXPECT_TRUE(testsupport::saveScreenshot(*window, QStringLiteral("TFActualAnswer"), QStringLiteral("typed")));
    // Shown with the current pair's first note cell, only to take its screenshot.
    main->FMyAnswer->FormShow(QStringLiteral("This Is The Last Comment"), *DeckDocuments().CurrentPair.NoteCells[0]);
    EXPECT_TRUE(testsupport::saveScreenshot(*main->FMyAnswer, QStringLiteral("TFMyAnswer"), QStringLiteral("comment")));
    // A self-judged pair has no answer of the learner's to show.
    answer->BBNextQ->click();
    ask(Standard);
    answerShown(true);
    EXPECT_FALSE(answer->SBShowMyAnswer->isEnabled());
    main->ShowMyAnswer1Click();
}

TEST_F(AnswerFixture, PriorityAndDisableButtonsMarkThePair)
{
    open();
    ask(Standard);
    answerShown(true);
    // Each click toggles the priority status. Both priority buttons follow it: BBAddToList1 has
    // the remove caption after BBAddToList2 was clicked.
    answer->BBAddToList2->click();
    EXPECT_EQ(Deck().PairStatus[Standard], psPriority);
    EXPECT_EQ(answer->BBAddToList1->text(), QStringLiteral("&Remove Pair from Priority List"));
    answer->BBAddToList2->click();
    EXPECT_EQ(Deck().PairStatus[Standard], 0);
    EXPECT_EQ(answer->BBAddToList2->text(), QStringLiteral("&Add Pair to Priority List"));

    // Disabling asks first; Cancel leaves the pair as it was.
    prompt.expectDialog(WarningDialogName, {WarningResultCancel, {}});
    answer->BBDisable2->click();
    EXPECT_EQ(Deck().PairStatus[Standard], 0);
    // OK with don't-show ticked disables the pair, marks the table view stale and stores '0' at
    // index 8 of the warning-enable string. The third click then re-enables the pair with no
    // dialog queued.
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {{WarningDontShowValue, true}}});
    // Cleared first, so that the check below sees the flag set by the disable itself.
    Deck().TableViewStale = false;
    answer->BBDisable2->click();
    EXPECT_EQ(Deck().PairStatus[Standard], psDisabled);
    EXPECT_TRUE(Deck().TableViewStale);
    EXPECT_EQ(answer->BBDisable1->text(), QStringLiteral("Re-&enable this Pair"));
    EXPECT_EQ(ProgramSettings().WarningDlgEnable.at(8), u'0');
    answer->BBDisable2->click();
    EXPECT_EQ(Deck().PairStatus[Standard], 0);
    EXPECT_EQ(answer->BBDisable2->text(), QStringLiteral("&Disable this Pair"));

    // Nothing changes while the data file is open in the text editor.
    Deck().DataFileInTextEditor = true;
    // While the editor holds the data file, each button raises the Editor Open message and leaves
    // the status as it was.
    for (QPushButton* b : {answer->BBAddToList2, answer->BBDisable2}) {
        prompt.expectMessage(QStringLiteral("Editor Open"), MsgAnswer::OK, QStringLiteral("Please close the text editor"));
        b->click();
    }
    EXPECT_EQ(Deck().PairStatus[Standard], 0);
    Deck().DataFileInTextEditor = false;
    // The marks reach the data file when the deck closes.
    answer->BBAddToList2->click();
    answer->BBCorrect->click();
    main->FileExitQAClick();
    EXPECT_EQ(record(Standard).Fields[sfPairStatus] % 4, psPriority);
}

TEST_F(AnswerFixture, APressBegunAsTheAnswerShowedDoesNotActOnItsButtons)
{
    open();
    // A click of the mouse on a button, or the press alone.
    const auto mouse = [](QWidget* button, QEvent::Type press, bool release) {
        const QPoint at = button->rect().center();
        QMouseEvent down(press, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &down);
        if (!release)
            return;
        QMouseEvent up(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &up);
    };
    // The platform's double-click interval is the span after the answer shows in which a press on
    // its buttons is ignored.
    const qint64 interval = QApplication::doubleClickInterval();
    // "Add Pair to Priority List" lies under "Display the Answer".
    const struct {
        const char* what;
        QEvent::Type press;
        qint64 after; // ms from the answer's showing to the press
        bool added;
    } cases[] = {
        {"the double click's second press", QEvent::MouseButtonDblClick, 0, false},
        {"a press at once", QEvent::MouseButtonPress, 0, false},
        {"a press within the interval", QEvent::MouseButtonPress, interval - 1, false},
        {"a press after the interval", QEvent::MouseButtonPress, interval, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ask(Standard);
        // Cleared each round so the check sees only this press.
        Deck().PairStatus[Standard] = 0;
        mouse(question->BBDispAns, QEvent::MouseButtonPress, true);
        ASSERT_TRUE(answer->isVisible());
        // Only the fixture's clock moves between the answer's showing and the press; no real time
        // passes.
        env.clock.advanceMs(c.after);
        mouse(answer->BBAddToList2, c.press, true);
        EXPECT_EQ(Deck().PairStatus[Standard], c.added ? psPriority : 0);
        EXPECT_TRUE(answer->isVisible());
    }
    // A press at once, let go after the interval, does nothing either.
    ask(Standard);
    Deck().PairStatus[Standard] = 0;
    mouse(question->BBDispAns, QEvent::MouseButtonPress, true);
    mouse(answer->BBAddToList2, QEvent::MouseButtonPress, false);
    // The release comes after the interval, but the press began inside it, so the click still does
    // nothing.
    env.clock.advanceMs(interval);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), answer->BBAddToList2->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(answer->BBAddToList2, &up);
    EXPECT_EQ(Deck().PairStatus[Standard], 0);
}

TEST_F(AnswerFixture, GoToMovesWithoutRecordingAndRefusesNumbersOutsideTheDeck)
{
    open({QStringLiteral("GoToMode=1"), QStringLiteral("Numerical=1")});
    ask(3);
    answerShown(true);
    // 99 lies outside the deck's 13 pairs, so a message asks for a number from 1 to 13 and the
    // answer stays up on pair 3. Text that is not a number is refused too, with no message queued
    // for it.
    prompt.expectInput(QStringLiteral("Pair Number"), QStringLiteral("99"));
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Please enter a number between 1 and 13"));
    answer->GoToPair1Click(TFAnswer::TGoTo::Number);
    EXPECT_TRUE(answer->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 3);
    prompt.expectInput(QStringLiteral("Pair Number"), QStringLiteral("not a number"));
    answer->GoToPair1Click(TFAnswer::TGoTo::Number);
    EXPECT_TRUE(answer->isVisible());

    // A valid number leaves the answer for that pair's question without recording the pair 3
    // answer.
    prompt.expectInput(QStringLiteral("Pair Number"), QStringLiteral("8"));
    answer->GoToPair1Click(TFAnswer::TGoTo::Number);
    EXPECT_FALSE(answer->isVisible());
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 8);
    EXPECT_EQ(Deck().CorrectToday[3], 0);
    EXPECT_EQ(Deck().SessionCorrect, 0);
    // A numerical pass goes on from the new pair.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(Deck().PassMark[size_t(n)], pmAsked) << n;
    // The pending go-to flag is cleared once the jump is done.
    EXPECT_FALSE(Study().AnswerGoToPending);
}

TEST_F(AnswerFixture, TheMainWindowsGoToHidesTheAnswerWithoutRecording)
{
    open();
    ask(Standard);
    answerShown(true);
    // The main window's go-to uses its own input caption. Going to 5 hides the answer without
    // recording Standard.
    prompt.expectInput(QStringLiteral("Enter number of Pair to go to "), QStringLiteral("5"));
    main->GoToPairClick(main->GoToPair);
    EXPECT_FALSE(answer->isVisible());
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 5);
    EXPECT_EQ(Deck().CorrectToday[Standard], 0);
    EXPECT_FALSE(Study().MainGoToPending);
    // A go-to given up brings the answer back rather than leaving no window.
    ask(Standard);
    answerShown(true);
    // A cancelled input, given as nullopt, leaves the answer shown on the same pair.
    prompt.expectInput(QStringLiteral("Enter number of Pair to go to "), std::nullopt);
    main->GoToPairClick(main->GoToPair);
    EXPECT_TRUE(answer->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, Standard);
}

TEST_F(AnswerFixture, ContinueOnCorrectLeavesARightAnswerAfterOneTick)
{
    open({QStringLiteral("ContinueOnCorrect=1")});
    ask(Choice);
    answerShown(true);
    EXPECT_TRUE(answer->Timer1->isActive());
    // A single tick both leaves a right answer and records it.
    answer->Timer1Timer();
    EXPECT_FALSE(answer->isVisible());
    EXPECT_EQ(Deck().CorrectToday[Choice], 1);
    // A wrong answer waits for the learner; the indicator flashes.
    ask(Choice);
    answerShown(false);
    // A wrong answer stays up and nothing is recorded. The wrong image shows on odd ticks only:
    // ticks 0 and 2 hidden, 1 and 3 shown.
    for (int tick = 0; tick < 4; ++tick) {
        answer->Timer1Timer();
        EXPECT_TRUE(answer->isVisible());
        EXPECT_EQ(answer->Image3->isVisibleTo(answer), tick % 2 == 1) << tick;
        EXPECT_FALSE(answer->Image2->isVisibleTo(answer));
    }
    EXPECT_EQ(Deck().IncorrectToday[Choice], 0);
}

TEST_F(AnswerFixture, TheAutopilotLeavesAfterItsTimeAndRecordsNothing)
{
    // AutoATime=5 keeps the answer up through five ticks, and the sixth leaves it.
    open({QStringLiteral("AutoPilot=1"), QStringLiteral("AutoATime=5")});
    ask(Standard);
    question->BBDispAns->click();
    ASSERT_TRUE(answer->isVisible());
    // Under the autopilot the stop button shows, and no verdict image does.
    EXPECT_TRUE(answer->SBStop1->isVisibleTo(answer));
    EXPECT_FALSE(answer->Image2->isVisibleTo(answer));
    for (int tick = 1; tick <= 5; ++tick) {
        answer->Timer1Timer();
        ASSERT_TRUE(answer->isVisible()) << tick;
        // The buttons blink.
        EXPECT_EQ(answer->SBPause1->isVisibleTo(answer), tick % 2 == 1) << tick;
    }
    answer->Timer1Timer();
    EXPECT_FALSE(answer->isVisible());
    EXPECT_TRUE(question->isVisible());
    // An autopilot leave records neither the day's nor the session's counts.
    EXPECT_EQ(Deck().CorrectToday[Standard] + Deck().IncorrectToday[Standard], 0);
    EXPECT_EQ(Deck().SessionCorrect + Deck().SessionWrong, 0);
    // Pause stops the timer, stop ends the autopilot.
    question->BBDispAns->click();
    // Pause toggles Timer1 off and on; stop sets AutoPilot to 0 in the settings.
    answer->SBPause4->click();
    EXPECT_FALSE(answer->Timer1->isActive());
    answer->SBPause4->click();
    EXPECT_TRUE(answer->Timer1->isActive());
    answer->SBStop1->click();
    EXPECT_EQ(::SetUp().AutoPilot, 0);
}

TEST_F(AnswerFixture, BrowseModeReturnsToTheQuestionAndRecordsNothing)
{
    // This setting opens the deck in the browse mode the title below names.
    open({QStringLiteral("NoPriority=6")});
    ask(Choice);
    question->BBShowAnswer->click();
    ASSERT_TRUE(answer->isVisible());
    EXPECT_FALSE(answer->BR->isHidden());
    EXPECT_TRUE(answer->MC->isHidden());
    EXPECT_EQ(answer->windowTitle(), QStringLiteral("Answer - Unscored Browse Mode - SAMPLER.QZS"));
    // Browsing hides the score panels; Return goes back to the same pair with nothing recorded.
    EXPECT_FALSE(answer->PTotal->isVisibleTo(answer));
    answer->BBReturnToQuestion->click();
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, Choice);
    EXPECT_EQ(Deck().CorrectToday[Choice] + Deck().IncorrectToday[Choice], 0);
}

TEST_F(AnswerFixture, ClosingTheDeckWhileTheAnswerIsUpRecordsNothingMoreAndLosesNothing)
{
    open({QStringLiteral("ContinueOnCorrect=1")});
    ask(Standard);
    answerShown(true);
    // The first answer is recorded. The second is left up with ContinueOnCorrect's Timer1 running.
    answer->BBCorrect->click();
    ask(Choice);
    answerShown(true);
    // A tick is on its way when the deck closes.
    QTimer::singleShot(0, main.get(), [this] { main->FileExitQAClick(); });
    QCoreApplication::processEvents();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(answer->isVisible());
    EXPECT_FALSE(answer->Timer1->isActive());
    // A late tick after the close records nothing. The records written at close hold 1 for
    // Standard and 0 for Choice.
    answer->Timer1Timer();
    EXPECT_EQ(record(Standard).Fields[sfCorrectToday], 1);
    EXPECT_EQ(record(Choice).Fields[sfCorrectToday], 0);
    // The answer window's close box ends the session the same way.
    reopen();
    ask(Standard);
    answerShown(false);
    answer->close();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_EQ(record(Standard).Fields[sfCorrectToday], 1);
    EXPECT_EQ(record(Standard).Fields[sfIncorrectToday], 0);
}

// Runs the action once the application is minimised for the pop-up pause.
class DuringThePause {
public:
    // Builds a zero-interval timer that fires on each turn of the event loop. The action runs, and
    // the count rises, only on turns when the main window is minimised. main is captured by
    // reference and must outlive the object, and the timer stops when the object is destroyed,
    // which is why the tests scope each one in a block.
    DuringThePause(TFMain& main, std::function<void()> action)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &main, action] {
            if (!main.isMinimized())
                return;
            ++pauses;
            action();
        });
        m_timer.start();
    }
    // A pause that lasts several turns is counted on each, so tests whose action may not end the
    // pause at once check for at least one.
    int pauses = 0;

private:
    QTimer m_timer;
};

TEST_F(AnswerFixture, ThePopUpPauseMinimisesUntilTheLearnerRestores)
{
    // PopupPairs=3 pauses after every third answer, so after answer n the count is n/3 in integer
    // division: 0, 0, 1, 1, 1, 2.
    open({QStringLiteral("UsePopup=1"), QStringLiteral("AutoSnooze=1"), QStringLiteral("PopupPairs=3"),
        QStringLiteral("PopupInterval=5")});
    // The learner restores the window during the pause.
    DuringThePause learner(*main, [this] { main->showNormal(); });
    for (int answered = 1; answered <= 6; ++answered) {
        SCOPED_TRACE(answered);
        ask(Standard);
        answerShown(true);
        // The pause happens inside the click, and the poller restores the main window during it,
        // so the click returns with the question shown.
        answer->BBCorrect->click();
        EXPECT_EQ(learner.pauses, answered / 3);
        EXPECT_TRUE(question->isVisible());
        EXPECT_FALSE(main->isMinimized());
    }
    EXPECT_EQ(Deck().CorrectToday[Standard], 6);
    // Try Again never pauses.
    ask(Standard);
    answerShown(true);
    // Even with a snooze requested, Try Again leaves the count at 2.
    Study().SnoozeRequested = true;
    answer->BBShowAgain->click();
    EXPECT_EQ(learner.pauses, 2);
}

TEST_F(AnswerFixture, ThePopUpPauseEndsWhenItsTimeIsUpOrTheDeckCloses)
{
    open({QStringLiteral("UsePopup=1"), QStringLiteral("AutoSnooze=1"), QStringLiteral("PopupPairs=1"),
        QStringLiteral("PopupInterval=5")});
    {
        // The longest pause is 89 x 5 seconds.
        DuringThePause time(*main, [this] { env.clock.set(env.clock.now().addSecs(89 * 5)); });
        // PopupPairs=1 pauses after this answer; the clock jump lets the pause end by time alone.
        ask(Standard);
        answerShown(true);
        answer->BBCorrect->click();
        EXPECT_GE(time.pauses, 1);
        EXPECT_FALSE(main->isMinimized());
        EXPECT_TRUE(question->isVisible());
    }
    {
        // This action closes the deck during the pause; the DeckOpen check stops later turns from
        // closing it a second time.
        DuringThePause close(*main, [this] {
            if (Deck().DeckOpen)
                main->FileExitQAClick();
        });
        ask(Choice);
        answerShown(false);
        answer->BBNextQ->click();
        EXPECT_GE(close.pauses, 1);
    }
    // With the deck closed during the pause, neither study window comes back and the main window
    // is not left minimised.
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(question->isVisible());
    EXPECT_FALSE(answer->isVisible());
    EXPECT_FALSE(main->isMinimized());
    // Both answers were recorded once, before the pauses, and reached the disk.
    EXPECT_EQ(record(Standard).Fields[sfCorrectToday], 1);
    EXPECT_EQ(record(Choice).Fields[sfIncorrectToday], 1);
}

TEST_F(AnswerFixture, AnAnswerThatCannotBeLoadedIsNeverRecorded)
{
    open();
    ask(Standard);
    question->BBDispAns->click();
    answer->BBNextQ->click();
    // The pair is gone from the table when the answer window shows it.
    ask(Worked);
    // One past the last pair, set before the question hides, so the answer window is asked for a
    // pair that is not in the table.
    Deck().CurrentPairNo = SamplePairs + 1;
    const int before = Deck().SessionCorrect + Deck().SessionWrong;
    question->HideWindow();
    ASSERT_TRUE(answer->isVisible());
    // Judging it wrong leaves the session totals as they were.
    answer->BBIncorrect->click();
    EXPECT_EQ(Deck().SessionCorrect + Deck().SessionWrong, before);
}

TEST_F(AnswerFixture, UnusualAnswersAreJudgedWithoutHarm)
{
    QByteArray deck = sampleDeck();
    // A fill-in whose answer has no text, and one with more blanks than answers.
    deck.append("Q14=<FIB>%Leave this empty.\r\nA14=<MC1>%\r\n");
    deck.append("Q15=<FCO>%Two of them.\r\nA15=<MC1>one<MC4>four%One and four.\r\n");
    open({}, deck);
    // A 5000-character run followed by a few characters from other scripts, typed as the fill-in
    // answer.
    const QString longAnswer = QString(5000, u'\x4e2d') + QStringLiteral(" \u05e9\u05dc\u05d5\u05dd \U0001F600");
    // An answer without text is no fill-in answer: the learner judges it.
    const struct {
        // Each case gives the pair, the text for each blank in turn, the expected verdict (never
        // right here), and whether the answer falls back to the self-judged panel.
        int pair;
        QStringList typed;
        bool right;
        bool selfJudged;
    } cases[] = {
        {FillIn, {longAnswer}, false, false},
        {FillIn, {QString()}, false, false},
        {14, {QString()}, false, true},
        {14, {QStringLiteral("something")}, false, true},
        {Blanks, {QString(), QString(), QString()}, false, false},
        {15, {QStringLiteral("one"), QString(), QString(), QStringLiteral("four")}, false, false},
        {15, {QStringLiteral("one"), QStringLiteral("BlAnK"), QStringLiteral("BlAnK"), QStringLiteral("four")}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        ask(c.pair);
        // Multiple fill-ins take text only in the blanks the question shows; strings for hidden
        // boxes are skipped.
        if (question->Panel() == TQuestionPanel::CO) {
            for (int i = 0; i < c.typed.size(); ++i)
                if (!question->EFIM[size_t(i + 1)]->isHidden())
                    type(question->EFIM[size_t(i + 1)], c.typed[i]);
            question->BBCheckFIM->click();
        } else {
            type(question->EBFillIn, c.typed[0]);
            question->BBCheckFI->click();
        }
        ASSERT_TRUE(answer->isVisible());
        EXPECT_EQ(Study().AnswerJudgedRight, c.right);
        EXPECT_EQ(answer->Panel() == TAnswerPanel::DE, c.selfJudged);
        if (!c.selfJudged) {
            // The right answers are shown whatever was typed.
            EXPECT_FALSE(shownAnswer().isEmpty());
        }
        // Each case is left wrong so the next ask starts from the question window.
        leave(false);
        EXPECT_TRUE(question->isVisible());
    }
}

TEST_F(AnswerFixture, ScreenshotsOfEveryPairKindsAnswerAtTwoSizes)
{
    open();
    const struct {
        int pair;
        bool right;
        const char* name;
    } kinds[] = {{Standard, true, "standard"}, {Choice, true, "choice-right"}, {Choice, false, "choice-wrong"},
        {TrueFalse, true, "truefalse"}, {YesNo, false, "yesno-wrong"}, {FillIn, true, "fillin"}, {Blanks, false, "blanks-wrong"},
        {TwoChoices, true, "twochoices"}, {AllChoices, true, "allchoices"}};
    // Each answer must come up at exactly the size set, 610 by 376 and then 1000 by 640.
    for (const QSize size : {QSize(610, 376), QSize(1000, 640)}) {
        // Set while neither window is up: the one shown keeps its place when it hides.
        ask(Standard);
        Deck().Redisplaying = true;
        question->HideWindow();
        Deck().Redisplaying = false;
        ::SetUp().QWidth = size.width();
        ::SetUp().QHeight = size.height();
        for (const auto& kind : kinds) {
            ask(kind.pair);
            answerShown(kind.right);
            ASSERT_TRUE(answer->isVisible());
            EXPECT_EQ(answer->size(), size);
            EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(
                *answer, QStringLiteral("answer"), QString::fromLatin1(kind.name) + u'-' + QString::number(size.width())));
        }
    }
    // A side with a picture shows it beside the text.
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x3a7bd5));
    ASSERT_TRUE(picture.save(env.path(QStringLiteral("Decks/SamplerA9.JPG"))));
    ask(Worked);
    answerShown(true);
    EXPECT_TRUE(answer->image->isVisibleTo(answer));
    EXPECT_TRUE(answer->ScrollBox2->isVisibleTo(answer));
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*answer, QStringLiteral("answer"), QStringLiteral("picture-1000")));
    ::SetUp().QAMode = qmBrowse;
    ask(Standard);
    question->BBShowAnswer->click();
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*answer, QStringLiteral("answer"), QStringLiteral("browse-1000")));
}

TEST_F(AnswerFixture, CheersAndJeersPlayToTheirEndAfterTheAnswerIsLeft)
{
    env.writeFile(QStringLiteral("Decks/CJC1.wav"), "RIFF");
    env.writeFile(QStringLiteral("Decks/CJJ1.wav"), "RIFF");
    // Cheers and jeers are both on at rate 1; the four answers below give each of them its turn.
    open({QStringLiteral("EnableC=1"), QStringLiteral("EnableJ=1"), QStringLiteral("CRate=1"), QStringLiteral("JRate=1")});
    // The player with a CJ file in its played list is the one the cheers and jeers went to.
    const auto soundPlayer = [this]() -> FakeMediaPlayer* {
        for (FakeMediaPlayer* player : players)
            if (!player->played.filter(QStringLiteral("CJ")).isEmpty())
                return player;
        return nullptr;
    };
    // The counters start somewhere within the first rate's worth: one answer each way makes both play.
    for (const bool right : {true, false, true, false}) {
        ask(Standard);
        answerShown(right);
        leave(right);
    }
    FakeMediaPlayer* cheers = soundPlayer();
    ASSERT_NE(cheers, nullptr);
    EXPECT_FALSE(cheers->played.filter(QStringLiteral("CJC1")).isEmpty());
    EXPECT_FALSE(cheers->played.filter(QStringLiteral("CJJ1")).isEmpty());
    // Leaving the answer closed the answer's own player, not the sound still playing.
    cheers->play();
    ask(Choice);
    answerShown(true);
    leave(true);
    EXPECT_TRUE(cheers->isPlaying());
}

TEST_F(AnswerFixture, TryAgainWithTheQuestionKeptOpenAsksTheSameDrawAgain)
{
    open({QStringLiteral("KeepQOpen=1"), QStringLiteral("RandomizeMC=1")});
    ask(TwoChoices);
    // The draw of choices is copied before the wrong answer and must come back unchanged after Try
    // Again, with the question kept open throughout.
    const std::array<int, 7> order = Study().MCOrder;
    answerShown(false);
    ASSERT_TRUE(answer->isVisible());
    EXPECT_TRUE(question->isVisible());
    answer->BBTryAgain->click();
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, TwoChoices);
    EXPECT_EQ(Study().MCOrder, order);
    EXPECT_EQ(Deck().IncorrectToday[TwoChoices], 0);
}

TEST_F(AnswerFixture, TheWindowTakesItsPlaceBesideOrOverTheQuestion)
{
    // With SyncWin=1 and the question not kept open, the answer takes the question's stored place
    // and size, not its own A values.
    open({QStringLiteral("SyncWin=1"), QStringLiteral("KeepQOpen=0"), QStringLiteral("QLeft=120"), QStringLiteral("QTop=90"),
        QStringLiteral("QWidth=700"), QStringLiteral("QHeight=450"), QStringLiteral("ALeft=300"), QStringLiteral("ATop=200"),
        QStringLiteral("AWidth=800"), QStringLiteral("AHeight=520")});
    ask(Standard);
    answerShown(true);
    EXPECT_EQ(answer->pos(), QPoint(::SetUp().QLeft, ::SetUp().QTop));
    EXPECT_EQ(answer->size(), QSize(::SetUp().QWidth, ::SetUp().QHeight));
    answer->BBCorrect->click();
    // Kept open, the question stays where it is and the answer comes 100 pixels off it.
    ::SetUp().KeepQOpen = 1;
    ::SetUp().ALeft = ::SetUp().QLeft;
    ::SetUp().ATop = ::SetUp().QTop;
    ask(Standard);
    answerShown(true);
    EXPECT_TRUE(question->isVisible());
    // The answer's stored left is set 100 pixels right of the question's, and the window stands
    // 100 right and 100 down.
    EXPECT_EQ(::SetUp().ALeft, ::SetUp().QLeft + 100);
    EXPECT_EQ(answer->pos(), QPoint(::SetUp().QLeft + 100, ::SetUp().QTop + 100));
    // Leaving stores the place the learner left it at.
    answer->move(333, 222);
    // Leaving writes the moved position back to ALeft and ATop.
    answer->BBCorrect->click();
    EXPECT_EQ(::SetUp().ALeft, 333);
    EXPECT_EQ(::SetUp().ATop, 222);
}

TEST_F(AnswerFixture, ClosingTheProgramWhileAnAnswerIsUpKeepsWhatWasRecorded)
{
    open();
    ask(FillIn);
    answerShown(true);
    answer->BBNextQ->click();
    ask(Choice);
    answerShown(false);
    // Closing the main window with a wrong answer up closes the deck. The FillIn answer left
    // earlier reaches the disk; the unfinished Choice answer does not.
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(answer->isVisible());
    EXPECT_EQ(record(FillIn).Fields[sfCorrectToday], 1);
    EXPECT_EQ(record(Choice).Fields[sfIncorrectToday], 0);
}

TEST_F(AnswerFixture, AWindowNeverShownHasNothingToHideCloseOrStop)
{
    open();
    // A dialog of the main window gives the main window's other windows native
    // windows; shown again, the main window then takes the answer window, never
    // shown, for one not hidden.
    QDialog(main.get()).winId();
    main->hide();
    main->show();
    ASSERT_FALSE(answer->isHidden());
    // Copied before the calls; each call must leave the stored place unchanged because the window
    // was never shown.
    const TWindowPlace place = AnswerWindowPlace();
    const QRect placeBefore(place.Left, place.Top, place.Width, place.Height);
    const struct {
        const char* call;
        std::function<void()> run;
    } calls[] = {
        {"HideWindow", [this] { answer->HideWindow(); }},
        {"StopMediaForIntroduction", [this] { EXPECT_FALSE(answer->StopMediaForIntroduction()); }},
        {"ReopenMediaAfterIntroduction", [this] { answer->ReopenMediaAfterIntroduction(); }},
        // The close handler closes the deck.
        {"FormClose", [this] { answer->FormClose(); }},
    };
    // Run in order, with FormClose last, because it closes the deck that is checked after the
    // loop.
    for (const auto& c : calls) {
        SCOPED_TRACE(c.call);
        c.run();
        EXPECT_FALSE(answer->isVisible());
        EXPECT_EQ(QRect(place.Left, place.Top, place.Width, place.Height), placeBefore);
    }
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_TRUE(question->isHidden());
}

TEST_F(AnswerFixture, AReversedPairShowsItsQuestionSide)
{
    // AnsFirst=1 asks pairs from their answer side.
    open({QStringLiteral("AnsFirst=1"), QStringLiteral("QCurBkGndColor=65535")});
    // Asked the answer side, the learner judges against the question side.
    ask(Standard);
    ASSERT_TRUE(Study().ShowReversed);
    question->BBDispAns->click();
    ASSERT_TRUE(answer->isVisible());
    // The shown answer is the Standard pair's question text, on the self-judged panel.
    EXPECT_EQ(shownAnswer(), QStringLiteral("What is the capital of France?"));
    EXPECT_EQ(answer->Panel(), TAnswerPanel::DE);
    answer->BBCorrect->click();
    EXPECT_EQ(Deck().CorrectToday[Standard], 1);
    // A single fill-in asked backwards is answered by typing its question.
    ask(FillIn);
    ASSERT_TRUE(Study().ReversedTyped);
    type(question->EBFillIn, QStringLiteral("The chemical symbol for gold is ____."));
    question->BBCheckFI->click();
    ASSERT_TRUE(answer->isVisible());
    EXPECT_TRUE(Study().AnswerJudgedRight);
    // The typed question matches, so the verdict is right. The panel is still the self-judged one,
    // and the learner's Incorrect click is what gets recorded.
    EXPECT_TRUE(shownAnswer().startsWith(QStringLiteral("The chemical symbol for gold is ____.")));
    // The question side has no fill-in answer of its own: the learner has the last word.
    EXPECT_EQ(answer->Panel(), TAnswerPanel::DE);
    answer->BBIncorrect->click();
    EXPECT_EQ(Deck().IncorrectToday[FillIn], 1);
}

TEST_F(AnswerFixture, AFillInAskedBackwardsIsJudgedAgainstTheQuestionTyped)
{
    QByteArray deck = sampleDeck();
    // A multiple fill-in with one blank can be asked backwards, as a single one can.
    deck.append("Q14=<FCO>%The largest planet is ____.\r\nA14=<MC1>Jupiter%Jupiter\r\n");
    // CheckCase=0 makes the match ignore case, so both the lower-case and upper-case question
    // texts count as right; typing the answer side's text does not.
    open({QStringLiteral("AnsFirst=1"), QStringLiteral("CheckCase=0")}, deck);
    const struct {
        int pair;
        QString typed;
        bool right;
    } cases[] = {
        {FillIn, QStringLiteral("The chemical symbol for gold is ____."), true},
        {FillIn, QStringLiteral("the chemical symbol for gold is ____."), true},
        {FillIn, QStringLiteral("Au"), false},
        {14, QStringLiteral("The largest planet is ____."), true},
        {14, QStringLiteral("THE LARGEST PLANET IS ____."), true},
        {14, QStringLiteral("Jupiter"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ask(c.pair);
        ASSERT_TRUE(Study().ReversedTyped);
        // Pair 14 shows the multiple fill-in panel, whose first blank takes the text; FillIn uses
        // the single box.
        if (question->Panel() == TQuestionPanel::CO) {
            type(question->EFIM[1], c.typed);
            question->BBCheckFIM->click();
        } else {
            type(question->EBFillIn, c.typed);
            question->BBCheckFI->click();
        }
        ASSERT_TRUE(answer->isVisible());
        EXPECT_EQ(Study().AnswerJudgedRight, c.right);
        leave(false);
    }
}

} // namespace
