/*
 * Drives the pair picker through each question it puts to the user and checks what every answer
 * does to the deck session, the setup and the main window. The fixture's prompt is scripted in
 * order with expectMessage, giving a title, an answer and the start of the expected text, and it
 * records what was shown. Pick and Picks take the next pairs, and PickNextPair is used where a
 * pick may close the deck. WatchShell replaces the main window's hooks with recorders, so tests
 * can check the close and menu calls.
 */
#include "PickerFixture.h"
#include "deck/AnswerRecording.h"

#include <QHash>

#include <gtest/gtest.h>

// The picker's questions and what each answer does.

using platform::MsgAnswer;

namespace {

const QString Continuation = QStringLiteral("Continuation");
const QString LeitnerStatus = QStringLiteral("Leitner Pair Status");

class PickerDialogs : public PickerFixture {
protected:
    // The main window's side of the hooks, as a record of what was asked of it.
    void WatchShell()
    {
        // Counting closes lets a test check that the close command ran exactly once.
        PickerHooks().CloseDeck = [this] { ++closes; };
        closes = 0;
        menuCalls.clear();
        menus.clear();
        // Menus not in the map read as enabled. Demo1 starts disabled so the restore step can be
        // seen to keep it disabled. Each change is logged as the menu name followed by + or -.
        menus[QStringLiteral("Demo1")] = false; // hidden outside the demo
        PickerHooks().MenuEnabled = [this](const QString& menu) { return menus.value(menu, true); };
        PickerHooks().SetMenuEnabled = [this](const QString& menu, bool enabled) {
            menuCalls.append(menu + (enabled ? u'+' : u'-'));
            menus[menu] = enabled;
        };
    }

    // Answers the current pair as the answer window does.
    void Answer(bool right)
    {
        if (right) {
            RecordCorrectAnswer();
        } else {
            // The mark is set before the wrong answer is recorded, and it is what later puts the
            // pair into a pass of missed pairs.
            Deck().PassMark[size_t(Deck().CurrentPairNo)] = pmMissed;
            RecordWrongAnswer();
        }
    }

    int closes = 0;
    QHash<QString, bool> menus;
    QStringList menuCalls;
};

TEST_F(PickerDialogs, OnePassRunEndsWithASummaryAndOffersTheMissedPairs)
{
    MakeDeck(10);
    WatchShell();
    ::SetUp().OnePass = 1;
    ::SetUp().EnableSkip = 0;
    // Pairs 2, 5 and 9 are answered wrong, so the summary counts 7 right and 3 wrong. With
    // skipping off, the wording says only "correct".
    for (int i = 1; i <= 10; ++i) {
        ASSERT_EQ(Pick(), i);
        Answer(i != 2 && i != 5 && i != 9);
    }
    prompt
        .expectMessage(Continuation, MsgAnswer::Yes,
            QStringLiteral("7 questions were correct and 3 incorrect on that pass. That completes this run-through "
                           "of French.qzs. Do you want to run it again?"))
        .expectMessage(QStringLiteral("Only Include Missed Pairs?"), MsgAnswer::Yes,
            QStringLiteral("Do you want the next pass to include ONLY the pairs that were answered incorrectly on "
                           "the previous pass?"));
    // Yes to both questions makes the next pass hold just the three missed pairs, in order.
    EXPECT_EQ(Pick(), 2);
    EXPECT_TRUE(prompt.allAnswered());
    EXPECT_TRUE(prompt.seen().front().text.startsWith(QStringLiteral("7 questions")));
    Answer(true);
    EXPECT_EQ(Pick(), 5);
    Answer(true);
    EXPECT_EQ(Pick(), 9);
    Answer(true);

    // The pass of missed pairs is over: all three right this time.
    prompt.expectMessage(
        Continuation, MsgAnswer::Yes, QStringLiteral("3 questions were correct and none incorrect on that pass. That completes"));
    // After the missed pairs, Yes restarts over the whole deck from pair 1, and the shell is never
    // asked to close.
    EXPECT_EQ(Pick(), 1);
    EXPECT_EQ(Picks(9), std::vector<int>({2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(closes, 0);
}

TEST_F(PickerDialogs, EndOfPassSummaryWording)
{
    struct Case {
        const char* name;
        std::vector<bool> answers;
        int enableSkip, numerical;
        QString start;
    };
    // The wording says "correct or skipped" only when skipping is on and the order is numerical.
    // No right answers reads "No questions", one reads "1 question was", and no wrong answers
    // reads "none incorrect".
    const Case cases[] = {
        {"all wrong", {false, false}, 1, 1, QStringLiteral("No questions were correct and 2 incorrect on that pass. That")},
        {"one right, skipping offered", {true, false}, 1, 1,
            QStringLiteral("1 question was correct or skipped and 1 incorrect on that pass. ")},
        {"one right, random order", {true, false}, 1, 0, QStringLiteral("1 question was correct and 1 incorrect on that pass. ")},
        {"one right, no skipping", {false, true}, 0, 1, QStringLiteral("1 question was correct and 1 incorrect on that pass. ")},
        {"all right", {true, true, true}, 1, 1,
            QStringLiteral(
                "3 questions were correct or skipped and none incorrect on that pass. That completes this run-through of "
                "French.qzs. Do you want to run it again?")},
        {"all right, random", {true, true, true}, 1, 0, QStringLiteral("3 questions were correct and none incorrect")},
    };
    for (const Case& c : cases) {
        MakeDeck(int(c.answers.size()));
        WatchShell();
        ::SetUp().OnePass = 1;
        ::SetUp().EnableSkip = c.enableSkip;
        ::SetUp().Numerical = c.numerical;
        for (bool right : c.answers) {
            Pick();
            Answer(right);
        }
        // Answering No closes the deck through the close hook, once per case.
        prompt.expectMessage(Continuation, MsgAnswer::No);
        Pick();
        ASSERT_FALSE(prompt.seen().empty()) << c.name;
        EXPECT_TRUE(prompt.seen().back().text.startsWith(c.start)) << c.name << ": " << prompt.seen().back().text.toStdString();
        EXPECT_FALSE(Deck().DeckOpen) << c.name;
        EXPECT_EQ(closes, 1) << c.name;
    }
}

TEST_F(PickerDialogs, NoEndsTheSessionThroughTheCloseCommand)
{
    MakeDeck(3);
    WatchShell();
    ::SetUp().OnePass = 1;
    ::SetUp().QAMode = qmPriorityList; // no summary outside mode 1
    Picks(3);
    prompt.expectMessage(Continuation, MsgAnswer::No,
        QStringLiteral("That completes this run-through of French.qzs. Do you want to run it again?"));
    // The close leaves the current pair unchanged. A second PickNextPair on the closed deck does
    // nothing, so the close count stays at 1.
    const int current = Deck().CurrentPairNo;
    PickNextPair();
    EXPECT_TRUE(prompt.seen().back().text.startsWith(QStringLiteral("That completes")));
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Deck().CurrentPairNo, current);
    // A closed deck is not picked from.
    PickNextPair();
    EXPECT_EQ(closes, 1);
}

TEST_F(PickerDialogs, ContinuationTextIsCutAt200Characters)
{
    MakeDeck(2);
    ::SetUp().OnePass = 1;
    // The long file name pushes the continuation text past 200 characters. It is cut to exactly
    // 200, and Yes keeps the deck open.
    Deck().SourceFile = QStringLiteral("C:\\Decks\\") + QString(180, u'x') + QStringLiteral(".qzs");
    Picks(2);
    prompt.expectMessage(Continuation, MsgAnswer::Yes);
    Pick();
    EXPECT_EQ(prompt.seen().back().text.size(), 200);
    EXPECT_TRUE(Deck().DeckOpen);
}

TEST_F(PickerDialogs, SwitchingOnePassOnStartsAFreshPassWithoutAsking)
{
    MakeDeck(4);
    // All four pairs are asked before one-pass is switched on, yet no end-of-pass question
    // follows. The flag starts a fresh pass at pair 1 and is then cleared.
    Picks(4);
    ::SetUp().OnePass = 1;
    Deck().OnePassSwitchedOn = true;
    EXPECT_EQ(Pick(), 1);
    EXPECT_FALSE(Deck().OnePassSwitchedOn);
    // The first pick of the new pass leaves IntermediatePassTotal at 0, and the next pick raises
    // it to 1.
    EXPECT_EQ(::SetUp().IntermediatePassTotal, 0);
    Pick();
    EXPECT_EQ(::SetUp().IntermediatePassTotal, 1);
    // Picks made while the editor hands the session back are not counted.
    Deck().ReturningFromEditor = true;
    Pick();
    EXPECT_EQ(::SetUp().IntermediatePassTotal, 1);
}

TEST_F(PickerDialogs, EveryChangeFlagStartsANewPassAndIsCleared)
{
    // Pointers to members let one loop try each of the seven flags on a fresh deck.
    bool TDeckSession::*const flags[] = {&TDeckSession::OrderSetToNumerical, &TDeckSession::OrderSetToRandom,
        &TDeckSession::OnePassSwitchedOn, &TDeckSession::DirectionChanged, &TDeckSession::RangeModeChanged,
        &TDeckSession::QAModeChanged, &TDeckSession::PassExhausted};
    for (bool TDeckSession::*flag : flags) {
        MakeDeck(6);
        EXPECT_EQ(Picks(3), std::vector<int>({1, 2, 3}));
        Deck().*flag = true;
        // Both rollovers are set so the test can see the new pass reset them to 0. Pair 2 was
        // asked before the flag, is marked not asked again, and comes next.
        Deck().PriorityRollover = 1;
        ::SetUp().LTLearnedRollover = 1;
        EXPECT_EQ(Pick(), 1);
        EXPECT_FALSE(Deck().*flag);
        EXPECT_EQ(Deck().PriorityRollover, 0);
        EXPECT_EQ(::SetUp().LTLearnedRollover, 0);
        EXPECT_EQ(Deck().PassMark[2], pmNotAsked);
        EXPECT_EQ(Pick(), 2);
    }
}

TEST_F(PickerDialogs, ResumeContinuesTheSavedPass)
{
    for (int resume : {0, 1}) {
        MakeDeck(6);
        // Pairs 1 to 3 are marked asked and pair 3 is current. With Resume 1 the pass goes on with
        // pair 4; with Resume 0 it starts again at pair 1.
        for (int n : {1, 2, 3})
            Deck().PassMark[size_t(n)] = pmAsked;
        Deck().CurrentPairNo = 3;
        ::SetUp().Resume = resume;
        EXPECT_EQ(Pick(), resume == 1 ? 4 : 1);
    }
}

TEST_F(PickerDialogs, APickSetsTheSessionMarksForTheWindows)
{
    MakeDeck(4);
    Deck().CurrentPairNo = 3;
    Deck().SecondsSincePair = 42;
    Deck().QuestionStage = false;
    Pick();
    // The pair that was current before the pick becomes the one to go back to, the seconds count
    // restarts, and the question stage is shown.
    EXPECT_EQ(Selection().GoBackPairNo, 3);
    EXPECT_EQ(Deck().SecondsSincePair, 0);
    EXPECT_TRUE(Deck().QuestionStage);
    EXPECT_EQ(Selection().PreviousPairNo, Deck().CurrentPairNo);
}

// Disables the current pair as the answer window's "Disable Current Pair" does.
void DisableCurrent()
{
    Deck().PairStatus[size_t(Deck().CurrentPairNo)] |= psDisabled;
}

TEST_F(PickerDialogs, LastPairInRangeIsAskedAgainAndTheThirdTimeOffersAFix)
{
    struct Case {
        MsgAnswer answer;
        int pairThreeStatus; // re-enabled by Yes
        int rangeMode;
    };
    for (const Case& c : {Case{MsgAnswer::Yes, 0, rmPairRange}, Case{MsgAnswer::No, psDisabled, rmEntireFile},
             Case{MsgAnswer::Cancel, psDisabled, rmPairRange}}) {
        MakeDeck(6);
        WatchShell();
        ::SetUp().RangeMode = rmPairRange;
        ::SetUp().LowRange = 2;
        ::SetUp().HighRange = 3;
        // With the range set to pairs 2 to 3 and pair 3 disabled, pair 2 is the only pair left.
        // Disabling it cannot stand, so the picker warns, enables it again, asks it again, and
        // counts the warning.
        Deck().PairStatus[3] = psDisabled;
        EXPECT_EQ(Pick(), 2);
        for (int warning = 1; warning <= 2; ++warning) {
            DisableCurrent();
            prompt.expectMessage(QStringLiteral("Last Pair in Range"), MsgAnswer::OK,
                QStringLiteral("This is the last selected pair in the selected Range - it cannot be disabled!"));
            EXPECT_EQ(Pick(), 2);
            EXPECT_EQ(Deck().PairStatus[2], 0); // enabled again, and asked again
            EXPECT_EQ(Selection().LastPairWarningCount, warning);
        }
        // The third warning in a row adds the fix offer. Yes enables every disabled pair and shows
        // one more message. No switches to the entire file and leaves pair 3 disabled. Cancel
        // changes nothing, so pair 2 is asked again. Every answer resets the warning count and
        // flag.
        DisableCurrent();
        prompt.expectMessage(QStringLiteral("Last Pair in Range"), MsgAnswer::OK)
            .expectMessage(QStringLiteral("Fix Range Problem?"), c.answer,
                QStringLiteral("This is the third successive \"Last Pair in Range\" error. It is probable that this "
                               "has been caused by switching into a Range that previously has had all of its pairs "
                               "disabled. I can reenable all disabled pairs, switch the Range back to \"Use Entire "
                               "File\" or do nothing and allow you to make some other adjustment to fix this "
                               "problem. Click \"Yes\" to reset all pairs to enabled, \"No\" to switch back to \"Use "
                               "Entire File\" or \"Cancel\" to continue without any changes "));
        if (c.answer == MsgAnswer::Yes)
            prompt.expectMessage(
                QStringLiteral("Priority List"), MsgAnswer::OK, QStringLiteral("The disabled Questions have been re-enabled"));
        const int n = Pick();
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(Deck().PairStatus[3], c.pairThreeStatus);
        EXPECT_EQ(::SetUp().RangeMode, c.rangeMode);
        EXPECT_EQ(Selection().LastPairWarningCount, 0);
        EXPECT_FALSE(Selection().LastPairWarned);
        if (c.answer == MsgAnswer::Yes) {
            EXPECT_TRUE(n == 2 || n == 3) << n;
        } else if (c.answer == MsgAnswer::No) {
            EXPECT_EQ(n, 1); // the pass goes on over the whole file
        } else {
            EXPECT_EQ(n, 2);
        }
    }
}

TEST_F(PickerDialogs, LeitnerPoolOfferMovesPairsIntoBoxOneAndAsksOneOfThem)
{
    MakeDeck(8);
    WatchShell();
    Deck().UseBin0 = 1;
    ::SetUp().QAMode = qmLeitner;
    ::SetUp().Bin0Max = 2;
    // Pairs 1 to 4 sit in the pool, box 0. With Bin0Max 2, Yes moves pairs 1 and 2 into box 1 and
    // leaves pair 3 in the pool.
    for (int n = 1; n <= 8; ++n) {
        Deck().LeitnerBox[size_t(n)] = n <= 4 ? 0 : 2; // box 2 seen today: not due
        Deck().LastViewedDate[size_t(n)] = Globals().Today;
    }
    prompt.expectMessage(LeitnerStatus, MsgAnswer::Yes,
        QStringLiteral("This file's current range has no more pairs due for review under the current Leitner "
                       "settings. However, there are pairs in the pool (Box 0). Would you like to move one "
                       "day's allocation of pairs from the pool into Box 1 to be immediately available for "
                       "review?\n\nClick 'Yes' to move pairs into Box 1 and continue, 'No' to close the "
                       "file. \n\nSee the Help File topic \"Leitner Box System\" for a discussion of the "
                       "system and its various settings."));
    EXPECT_EQ(Pick(), 1);
    EXPECT_EQ(Deck().LeitnerBox[1], 1);
    EXPECT_EQ(Deck().LeitnerBox[2], 1);
    EXPECT_EQ(Deck().LeitnerBox[3], 0);
    EXPECT_TRUE(Deck().DeckOpen);
    // Menus off around the question, back as they were, then Options on.
    EXPECT_EQ(menuCalls,
        QStringList({"File1-", "Edit1-", "Search1-", "Options1-", "Marrowel1-", "Vindale1-", "Demo1-", "Help1-", "File1+",
            "Edit1+", "Search1+", "Options1+", "Marrowel1+", "Vindale1+", "Demo1-", "Help1+", "Options1+"}));
    // Pair 2, the other pair moved into box 1, comes next.
    EXPECT_EQ(Pick(), 2);
}

TEST_F(PickerDialogs, LeitnerNoClosesTheDeckAndLeavesNoCurrentPair)
{
    for (bool pool : {true, false}) {
        MakeDeck(4);
        WatchShell();
        Deck().UseBin0 = pool ? 1 : 0;
        Deck().AutoMCActive = 1;
        ::SetUp().QAMode = qmLeitner;
        for (int n = 1; n <= 4; ++n)
            Deck().LeitnerBox[size_t(n)] = n == 1 && pool ? 0 : 3;
        Deck().CurrentPairNo = 2;
        // The close saves the pair it finds current as the one to come back to.
        int pairAtClose = -1;
        PickerHooks().CloseDeck = [&] {
            ++closes;
            pairAtClose = Deck().CurrentPairNo;
        };
        prompt.expectMessage(LeitnerStatus, MsgAnswer::No,
            pool ? QStringLiteral("However, there are pairs in the pool (Box 0).")
                 : QStringLiteral("Do you want to enable the \"Allow Pairs to be Asked Before Due\" option"));
        PickNextPair();
        // The hook still saw pair 2 as current. Only after the close does the picker clear the
        // current pair and switch off AutoMCActive.
        EXPECT_EQ(pairAtClose, 2);
        EXPECT_FALSE(Deck().DeckOpen);
        EXPECT_EQ(Deck().CurrentPairNo, 0);
        EXPECT_EQ(Deck().AutoMCActive, 0);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(PickerDialogs, LeitnerYesAllowsEarlyAskingThenTheWholeFile)
{
    struct Case {
        const char* name;
        int askBeforeDue;
        int lowLeitner, highLeitner;
        int rangeModeAfter;
    };
    // All pairs in box 3, seen today: nothing is due.
    const Case cases[] = {
        {"early asking is enough", 0, 1, 3, rmLeitnerBoxes},
        {"early asking already on: the whole file", 1, 1, 1, rmEntireFile},
        {"early asking and then the whole file", 0, 1, 1, rmEntireFile},
    };
    // When boxes 1 to 3 are in range, allowing early asking is enough to reach box 3. When only
    // box 1 is in range, box 3 stays out of reach, so the range switches to the entire file
    // whether early asking was already on or not.
    for (const Case& c : cases) {
        MakeDeck(5);
        WatchShell();
        ::SetUp().QAMode = qmLeitner;
        ::SetUp().RangeMode = rmLeitnerBoxes;
        ::SetUp().LowLeitner = c.lowLeitner;
        ::SetUp().HighLeitner = c.highLeitner;
        ::SetUp().LeitnerAskBeforeDue = c.askBeforeDue;
        for (int n = 1; n <= 5; ++n)
            Deck().LeitnerBox[size_t(n)] = 3;
        prompt.expectMessage(LeitnerStatus, MsgAnswer::Yes, QStringLiteral("Click 'Yes' to have the program enable"));
        const int n = Pick();
        EXPECT_EQ(n, 1) << c.name;
        EXPECT_EQ(::SetUp().LeitnerAskBeforeDue, 1) << c.name;
        EXPECT_EQ(::SetUp().RangeMode, c.rangeModeAfter) << c.name;
        // Every Yes ends with the Options menu enabled again.
        EXPECT_TRUE(menuCalls.endsWith(QStringLiteral("Options1+"))) << c.name;
        EXPECT_TRUE(Deck().DeckOpen);
    }
}

TEST_F(PickerDialogs, LeitnerWithNothingLeftToAskEndsWithAnError)
{
    MakeDeck(3);
    WatchShell();
    ::SetUp().QAMode = qmLeitner;
    // With every pair disabled, even Yes leaves nothing to ask. An error with an empty title
    // follows, and the deck closes with no current pair.
    for (int& status : Deck().PairStatus)
        status = psDisabled;
    Deck().CurrentPairNo = 2;
    prompt.expectMessage(LeitnerStatus, MsgAnswer::Yes)
        .expectMessage(
            QString(), MsgAnswer::OK, QStringLiteral("The file has encountered an unexpected error and must be closed."));
    PickNextPair();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_EQ(Deck().CurrentPairNo, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(PickerDialogs, LeitnerDeckOpenedForEditingTakesPairOneWithoutAsking)
{
    MakeDeck(3);
    ::SetUp().QAMode = qmLeitner;
    for (int n = 1; n <= 3; ++n)
        Deck().LeitnerBox[size_t(n)] = 4;
    // A deck opened for editing skips the Leitner status question, even though every pair is in
    // box 4, and pair 1 is taken.
    Deck().OpenForEditing = true;
    EXPECT_EQ(Pick(), 1);
    EXPECT_TRUE(Deck().DeckOpen);
}

TEST_F(PickerDialogs, DeckClosedWhileAQuestionIsUpStopsThePick)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"end of a one-pass run",
            [this] {
                ::SetUp().OnePass = 1;
                Picks(6);
            }},
        {"Leitner pair status",
            [] {
                ::SetUp().QAMode = qmLeitner;
                for (int n = 1; n <= 6; ++n)
                    Deck().LeitnerBox[size_t(n)] = 5;
            }},
        {"last pair in range",
            [] {
                for (int n = 2; n <= 6; ++n)
                    Deck().PairStatus[size_t(n)] = psDisabled;
                Deck().CurrentPairNo = 1;
                DisableCurrent();
            }},
        {"frequency problem",
            [] {
                ::SetUp().QAMode = qmHistory;
                ::SetUp().UnFrequency = 0;
                ::SetUp().ShortFrequency = 100;
            }},
        {"unreadable stamp",
            [] {
                ::SetUp().QAMode = qmLeitner;
                Deck().LeitnerBox[4] = 3;
                Deck().LastViewedDate[4] = 0;
            }},
    };
    // Each case brings up one of the picker's questions, and HandlerPrompt runs CloseAndFreeDeck
    // while it is shown, as if the deck were closed meanwhile. The pick must then stop: one
    // question shown, the deck closed, and the current pair unchanged.
    for (const Case& c : cases) {
        MakeDeck(6);
        c.arrange();
        const int current = Deck().CurrentPairNo;
        HandlerPrompt closing(CloseAndFreeDeck);
        PickNextPair();
        EXPECT_EQ(closing.shown, 1) << c.name;
        EXPECT_FALSE(Deck().DeckOpen) << c.name;
        EXPECT_EQ(Deck().CurrentPairNo, current) << c.name;
    }
}

} // namespace
