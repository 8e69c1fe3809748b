/*
 * Drives the question window through the shared fixture: each test opens the sample deck with
 * open(), puts up a pair or panel with show(), then clicks buttons, triggers main-window actions
 * or calls the timer handlers directly, and checks the current pair number, the panel shown and
 * the handed list, which stays empty until a pair is passed on. Settings are written to the global
 * SetUp() record before open() or show() so the window picks them up. Any dialog or message the
 * action raises must be scripted on prompt with expectInput, expectMessage or expectDialog before
 * that action runs.
 */
#include "QuestionFixture.h"

#include "deck/ProductInfo.h"
#include "deck/SelectionPools.h"
#include "rvf/RVFStream.h"
#include "support/Screenshots.h"

#include <QBuffer>
#include <QCheckBox>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

// Moving about in the question window: browse and fast timed modes, go-to,
// hints, the window's timer and the main window's study commands.

namespace {

using platform::MsgAnswer;

TEST_F(QuestionFixture, BrowseModeMovesWithoutScoring)
{
    ::SetUp().QAMode = qmBrowse;
    // QAMode is set before open(), so the window comes up in browse mode on pair 1, with the BR
    // panel and no score total.
    open();
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_EQ(panel(), QStringLiteral("BR"));
    // On pair 1 there is nothing before, so Previous is off while Next is on.
    EXPECT_FALSE(question->BBPreviousQuestion->isEnabled());
    EXPECT_TRUE(question->BBNextQuestion->isEnabled());
    EXPECT_FALSE(question->PTotal->isVisible());
    question->BBNextQuestion->click();
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    EXPECT_TRUE(question->BBPreviousQuestion->isEnabled());
    question->BBLastQuestion->click();
    // Last lands on pair 8, the sample deck's final pair, where Next turns off.
    EXPECT_EQ(Deck().CurrentPairNo, 8);
    EXPECT_FALSE(question->BBNextQuestion->isEnabled());
    question->BBFirstQuestion->click();
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    // Nothing is handed over on the way; "Show Answer" hands the pair over.
    EXPECT_TRUE(handed.empty());
    question->BBShowAnswer->click();
    EXPECT_EQ(handed.size(), 1u);
    // Handing the pair over also hides the question window.
    EXPECT_FALSE(question->isVisible());
}

TEST_F(QuestionFixture, TogglingBrowseModeReturnsToThePairItLeft)
{
    open();
    // Pair 5 is put up first; leaving browse mode must come back to it, not to the pair browsing
    // reached.
    show(5);
    main->EditToggleBrowse->trigger();
    EXPECT_EQ(::SetUp().QAMode, qmBrowse);
    EXPECT_TRUE(::SetUp().Unscored);
    EXPECT_EQ(panel(), QStringLiteral("BR"));
    // The caption shows the unscored browse mode and the deck file name in capitals.
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Question - Unscored Browse Mode - SAMPLER.QZS"));
    question->BBNextQuestion->click();
    // After one Next click in browse mode, toggling back restores the equal mode and pair 5, and
    // leaves 2 in ExitBrowseQNumber, with nothing handed over.
    question->SBToggleBrowse->click();
    EXPECT_EQ(::SetUp().QAMode, qmEqual);
    EXPECT_EQ(Deck().CurrentPairNo, 5);
    EXPECT_EQ(::SetUp().ExitBrowseQNumber, 2);
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(handed.empty());
}

TEST_F(QuestionFixture, TheBrowseToggleShowsInBrowseModeAlsoInPopUpMode)
{
    open();
    // In pop-up mode the snooze button takes the toggle's place, but not in
    // browse mode, which the toggle leaves.
    const struct {
        // Each row gives a mode, the pop-up setting and which of the two buttons must be visible.
        int mode;
        int popup;
        bool toggle;
        bool snooze;
    } cases[] = {
        {qmBrowse, 1, true, true},
        {qmBrowse, 0, true, false},
        {qmEqual, 1, false, true},
        {qmEqual, 0, true, false},
        {qmFastTimed, 0, false, false},
    };
    for (const auto& c : cases) {
        // The trace names mode and pop-up setting so a failing row can be told apart.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", pop-up " << c.popup);
        ::SetUp().QAMode = c.mode;
        ::SetUp().UsePopup = c.popup;
        show(Standard);
        EXPECT_EQ(question->SBToggleBrowse->isVisible(), c.toggle);
        EXPECT_EQ(question->SBSnooze->isVisible(), c.snooze);
        // Only the browse and pop-up row, where both buttons show, is saved as a screenshot.
        if (c.mode == qmBrowse && c.popup == 1) {
            EXPECT_TRUE(testsupport::saveScreenshot(*question, QStringLiteral("question"), QStringLiteral("browse-popup")));
        }
    }
}

TEST_F(QuestionFixture, FastTimedModeAdvancesAtTheTrackBarsPace)
{
    ::SetUp().QAMode = qmFastTimed;
    ::SetUp().QuestionTimerInterval = 10;
    open();
    // Fast timed mode starts on the TM panel with its timer stopped until Start is clicked.
    EXPECT_EQ(panel(), QStringLiteral("TM"));
    EXPECT_FALSE(question->Timer2->isActive());
    question->BBStartTimed->click();
    EXPECT_TRUE(question->Timer2->isActive());
    // The timer's interval is the QuestionTimerInterval of 10 set above.
    EXPECT_EQ(question->Timer2->interval(), 10);
    // Position 100: a pair stays 110 ticks.
    for (int tick = 0; tick < 109; ++tick)
        question->Timer2Timer();
    // 109 ticks are not enough; the 110th moves to pair 2 and the timer keeps running.
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    question->Timer2Timer();
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    EXPECT_TRUE(question->Timer2->isActive());
    // "Fast": every tenth tick.
    question->TB1->setValue(200);
    for (int tick = 0; tick < 10; ++tick)
        question->Timer2Timer();
    EXPECT_EQ(Deck().CurrentPairNo, 3);
    question->BBPauseTimed->click();
    EXPECT_FALSE(question->Timer2->isActive());
    // Reset goes back to pair 1 without handing anything over.
    question->BBResetTimed->click();
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_TRUE(handed.empty());
}

TEST_F(QuestionFixture, GoToByNumberAndBack)
{
    open();
    show(2);
    // The typed 5 is accepted and the window stays up on pair 5 without handing the pair over.
    prompt.expectInput(QStringLiteral("Enter number of Pair to go to "), QStringLiteral("5"));
    main->GoToPair->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 5);
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(handed.empty());
    // Going back returns to pair 2, the pair shown before the go-to.
    main->GoToPreviousPair1->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    prompt.expectInput(QStringLiteral("Enter number of Pair to go to "), QStringLiteral("5"));
    main->GoToPair->trigger();
    // A non-number is ignored without a message, so the pair stays 5.
    prompt.expectInput(QStringLiteral("Enter number of Pair to go to "), QStringLiteral("five"));
    main->GoToPair->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 5);
    prompt.expectInput(QStringLiteral("Enter number of Pair to go to "), QStringLiteral("99"));
    // 99 is outside the sample deck's 1 to 8, so an error message is shown and the pair stays 5.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Please enter a number between 1 and 8"));
    main->GoToPair->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 5);
    // A go-to that goes nowhere still makes its pair the one to go back to.
    main->GoToPreviousPair1->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 5);
    // With no pair to go back to, going back only shows a message.
    Selection().GoBackPairNo = 0;
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("There IS no previous pair yet :-)... "));
    main->GoToPreviousPair1->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 5);
}

TEST_F(QuestionFixture, FindingAPairByContent)
{
    open();
    show(2);
    std::vector<std::pair<int, int>> searched;
    // The search is replaced by a lambda that records each range asked for and finds gold only
    // when the range covers pair 5; 0 means not found.
    question->FindStringInRange = [&searched](int from, int to, const QString& text) {
        searched.emplace_back(from, to);
        return text == u"gold" && from <= 5 && to >= 5 ? 5 : 0;
    };
    // The find dialog returns 1 with gold as the text, and the search goes to pair 5.
    prompt.expectDialog(QStringLiteral("TFFindPair"), {1, {{QStringLiteral("FindPairText"), QStringLiteral("gold")}}});
    question->GoToPair1Click(TFQuestion::TGoTo::Find);
    EXPECT_EQ(Deck().CurrentPairNo, 5);
    // Not found to the end: asked whether to search from the start.
    prompt.expectMessage(
        QStringLiteral("Search String"), MsgAnswer::Yes, QStringLiteral("The search string \" gold \" was not found"));
    prompt.expectMessage(
        QStringLiteral("Only In Current Pair"), MsgAnswer::OK, QStringLiteral("was only found in the current Pair."));
    // From pair 5, the search to the end finds nothing; answering Yes searches 1 to 5, finds only
    // the current pair and reports that.
    question->GoToPair1Click(TFQuestion::TGoTo::FindNext);
    EXPECT_EQ(searched.back(), std::make_pair(1, 5));
    question->FindPairText = QStringLiteral("silver");
    // Silver never matches, so after searching from the start the not-found message comes and the
    // pair stays 5.
    prompt.expectMessage(QStringLiteral("Search String"), MsgAnswer::Yes, QStringLiteral("was not found searching"));
    prompt.expectMessage(QStringLiteral("String Not Found"), MsgAnswer::OK, QStringLiteral("\" silver \" was not found."));
    question->GoToPair1Click(TFQuestion::TGoTo::FindNext);
    EXPECT_EQ(Deck().CurrentPairNo, 5);
}

TEST_F(QuestionFixture, HintsShowOneByOneAndStopFlashing)
{
    open();
    show(Standard);
    // The standard pair has hints, so the hint button is on and Timer1, the flash timer, runs.
    EXPECT_TRUE(question->SBHint->isEnabled());
    EXPECT_TRUE(question->Timer1->isActive());
    prompt.expectDialog(QStringLiteral("TFMyAnswer"), {1, {}});
    question->SBHint->click();
    // The first hint's caption says more follow, since the pair has a second hint.
    EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("Caption")).toString(), QStringLiteral("There are more Hints"));
    // The hint's rich content travels as an RVF stream.
    rvf::Document hint(DeckDocuments().RVStyleQ);
    // The dialog's Content argument is base64 text; decoded, it is read back as an RVF stream into
    // a document with the question styles.
    QByteArray bytes = QByteArray::fromBase64(prompt.seen().back().args.value(QStringLiteral("Content")).toString().toLatin1());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(rvf::AppendRVFStream(hint, buffer));
    EXPECT_EQ(hint.plainText(), QStringLiteral("It lies on the Seine."));
    EXPECT_TRUE(question->Timer1->isActive());
    prompt.expectDialog(QStringLiteral("TFMyAnswer"), {1, {}});
    // The main window's command gives the second and last hint, after which the flash timer stops.
    main->ClickHorCButton->trigger();
    EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("Caption")).toString(), QStringLiteral("This is the last Hint"));
    EXPECT_FALSE(question->Timer1->isActive());
    // The flash tick alternates the glyph while hints are on.
    show(Standard);
    // Each flash tick flips HintFlashLit, lit after the first and dark after the second.
    question->Timer1Timer();
    EXPECT_TRUE(question->HintFlashLit);
    question->Timer1Timer();
    EXPECT_FALSE(question->HintFlashLit);
    show(Choice);
    // A multiple-choice pair has the hint button off.
    EXPECT_FALSE(question->SBHint->isEnabled());
}

TEST_F(QuestionFixture, AHintNamingASoundFilePlaysIt)
{
    const QString sound = env.writeFile(QStringLiteral("Decks/bell.wav"), "RIFF");
    QByteArray deck = sampleDeck();
    // The pair's hints become a single one naming bell.wav, written beside the deck.
    deck.replace("<HC1>It lies on the Seine.<HC2>Its nickname is the City of Light.", "<HC1>bell.wav");
    open(deck);
    show(Standard);
    prompt.expectMessage(QStringLiteral("That was the last Hint"), MsgAnswer::OK);
    question->SBHint->click();
    // Some fake player must have played the full path of the written sound file.
    EXPECT_TRUE(std::any_of(
        players.begin(), players.end(), [&sound](const FakeMediaPlayer* player) { return player->played.contains(sound); }));
}

TEST_F(QuestionFixture, TheAnswerCountdownRunsOutIntoTheAnswerWindow)
{
    ::SetUp().UseTimer = 1;
    ::SetUp().NumSeconds = 3;
    open();
    show(Choice);
    ASSERT_TRUE(question->Timer2->isActive());
    // Choosing answer 3 does not end the question; only the countdown does.
    question->BBMC[2]->click();
    question->Timer2Timer();
    question->Timer2Timer();
    // After two of the three ticks the category field reads 1 and nothing is handed over yet.
    EXPECT_EQ(question->PCategory->text(), QStringLiteral("1"));
    EXPECT_TRUE(handed.empty());
    question->Timer2Timer();
    ASSERT_EQ(handed.size(), 1u);
    // The third tick hands the pair over as timed out and with nothing judged, although a choice
    // was clicked.
    EXPECT_TRUE(handed[0].timedOut);
    EXPECT_TRUE(handed[0].judged.isEmpty());
    EXPECT_FALSE(question->Timer2->isActive());
}

TEST_F(QuestionFixture, AutopilotMovesOnInAQuestionOnlyDeck)
{
    ::SetUp().AutoPilot = 1;
    ::SetUp().AutoQTime = 2;
    open();
    ::SetUp().QOnly = 1;
    const int first = Deck().CurrentPairNo;
    question->Timer2Timer();
    EXPECT_EQ(Deck().CurrentPairNo, first);
    // With AutoQTime 2 the second tick moves to another pair and the window stays up without
    // handing anything over.
    question->Timer2Timer();
    EXPECT_NE(Deck().CurrentPairNo, first);
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(handed.empty());
}

TEST_F(QuestionFixture, NoTimerActsOnAClosedDeckOrAHiddenWindow)
{
    ::SetUp().UseTimer = 1;
    open();
    EXPECT_TRUE(question->Timer2->isActive());
    // Showing the answer hides the question window and stops both its timers.
    question->BBDispAns->click();
    // Hidden for the answer: nothing of the question ticks on.
    EXPECT_FALSE(question->Timer2->isActive());
    EXPECT_FALSE(question->Timer1->isActive());
    show(Standard);
    main->FileExitQA->trigger();
    ASSERT_FALSE(Deck().DeckOpen);
    const size_t before = handed.size();
    // A tick already queued arrives after the close.
    question->Timer2->start();
    question->Timer1->start();
    question->Timer2Timer();
    question->Timer1Timer();
    EXPECT_FALSE(question->Timer2->isActive());
    EXPECT_FALSE(question->Timer1->isActive());
    EXPECT_EQ(handed.size(), before);
    EXPECT_FALSE(question->isVisible());
}

TEST_F(QuestionFixture, SkipBringsTheNextPairWithoutTheAnswer)
{
    open();
    show(Standard);
    question->BBSkipNTS->click();
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(question->isVisible());
    // Skipping moves on without the answer and leaves QOnly at 0.
    EXPECT_EQ(::SetUp().QOnly, 0);
    ::SetUp().EnableSkip = 0;
    show(Standard);
    // With EnableSkip 0 the next pair shows the skip button off.
    EXPECT_FALSE(question->BBSkipNTS->isEnabled());
}

TEST_F(QuestionFixture, StatusBarCountsAndTheirReset)
{
    open();
    Deck().SessionCorrect = 3;
    Deck().SessionWrong = 1;
    show(Standard);
    // 3 right and 1 wrong give a total of 4 and 3 of 4, 75 %.
    EXPECT_EQ(question->PTotal->text(), QStringLiteral("4"));
    EXPECT_EQ(question->PPercent->text(), QStringLiteral("75 %"));
    main->ResetCurrentStats1->trigger();
    EXPECT_EQ(Deck().SessionCorrect, 0);
    // Resetting the session counts zeroes them and blanks the total.
    EXPECT_TRUE(question->PTotal->text().isEmpty());
}

TEST_F(QuestionFixture, ThePopUpMenuOffersOnlyWhatIsThere)
{
    open();
    show(Standard);
    question->PopupMenu1Popup();
    EXPECT_TRUE(question->GoToPair1->isEnabled());
    EXPECT_TRUE(question->PairStatistics1->isEnabled());
    // The doubled ampersand shows a literal & in the menu text.
    EXPECT_EQ(question->EditCurrentPair1->text(), QStringLiteral("&Edit Current Q&&A Pair"));
    Study().EditorPreview = true;
    question->PopupMenu1Popup();
    // In an editor preview the menu turns off go-to and file statistics.
    EXPECT_FALSE(question->GoToPair1->isEnabled());
    EXPECT_FALSE(question->FileStatistics1->isEnabled());
    Study().EditorPreview = false;
    prompt.expectDialog(QStringLiteral("TFProperties"), {1, {}});
    // Pair statistics opens the properties dialog, scripted to return 1.
    question->PairStatistics1->trigger();
}

} // namespace

namespace {

TEST_F(QuestionFixture, ClosingTheWindowClosesTheDeckUnlessTheLearnerStays)
{
    open();
    Deck().DeckChanged = true;
    // Unsaved edits raise a question; Cancel makes close() fail, leaving the deck open and the
    // window shown.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Cancel, QStringLiteral("Some unsaved edits have been made"));
    EXPECT_FALSE(question->close());
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(question->isVisible());
    Deck().DeckChanged = false;
    // Without unsaved edits close() succeeds, closes the deck and hides the window.
    EXPECT_TRUE(question->close());
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(question->isVisible());
    // An editor preview cannot be closed this way.
    open();
    Study().EditorPreview = true;
    EXPECT_FALSE(question->close());
    EXPECT_TRUE(Deck().DeckOpen);
    Study().EditorPreview = false;
}

} // namespace
