/*
 * Checks how RecordCorrectAnswer and RecordWrongAnswer change the current pair's counters, view
 * stamp, history level and Leitner box, and which texts and questions they put up. Every message
 * or dialog must be announced to the scripted prompt before the call that shows it; allAnswered or
 * CheckPromos then confirm that each one appeared. Table tests rebuild the deck for every case and
 * tag each failure with the case name.
 */
#include "deck/AnswerRecording.h"
#include "PickerFixture.h"
#include "deck/DateTime.h"

#include <gtest/gtest.h>

// Right and wrong answers: counters, stamps, history levels and Leitner boxes.

using platform::MsgAnswer;

namespace {

class AnswerRecording : public PickerFixture {
protected:
    // Pair 1 is current; the clock stands at 09:30:00 on Today.
    void MakeRecordingDeck(int mode)
    {
        MakeDeck(3);
        ::SetUp().QAMode = mode;
        Deck().CurrentPairNo = 1;
        // This is an old stamp, so Stamped() is only true if the answer restamped the pair.
        Deck().LastViewedDate[1] = 20260301;
        Deck().LastViewedTime[1] = 120000;
    }

    void ExpectPromo(const QString& text)
    {
        // The window gets an empty answer and is only acknowledged; its text is kept so
        // CheckPromos can compare the texts in order.
        prompt.expectDialog(TimPromoDialog, {});
        m_promos.append(text);
    }

    // The texts of the promotion windows shown, checked against those expected.
    void CheckPromos()
    {
        QStringList shown;
        // Message boxes are skipped, so only promotion windows count, and a missing or extra
        // window breaks the equality.
        for (const ScriptedPrompt::Seen& seen : prompt.seen()) {
            if (seen.kind == ScriptedPrompt::Kind::Dialog)
                shown.append(seen.args.value(QStringLiteral("CongratLabel")).toString());
        }
        EXPECT_EQ(shown, m_promos);
    }

    // The next day of study: the loader clears the day's counters.
    void NextDay()
    {
        // Both the date global and the fixture clock move, so a new stamp still matches Today and
        // 09:30:00.
        Globals().Today = AddDaysYMD(Globals().Today, 1);
        env.clock.set(env.clock.now().addDays(1));
        Deck().CorrectToday[1] = 0;
        Deck().IncorrectToday[1] = 0;
    }

    // 93000 is the fixture's 09:30:00 clock time written as hhmmss.
    static bool Stamped() { return Deck().LastViewedDate[1] == Globals().Today && Deck().LastViewedTime[1] == 93000; }

private:
    QStringList m_promos;
};

TEST_F(AnswerRecording, CountersStopAtTheirCaps)
{
    struct Case {
        const char* name;
        std::vector<int> TDeckSession::*field;
        bool right;
        int before, after;
    };
    // The day counters and IncorrectSLC stop at 99, and CorrectSLC stops at 9999. A count already
    // above its cap is pulled down to it, and a negative count restarts from zero, so -4 becomes
    // 1.
    const Case cases[] = {
        {"right today", &TDeckSession::CorrectToday, true, 0, 1},
        {"right today at the cap", &TDeckSession::CorrectToday, true, 99, 99},
        {"right today above the cap", &TDeckSession::CorrectToday, true, 150, 99},
        {"right today damaged", &TDeckSession::CorrectToday, true, -4, 1},
        {"right since cleared", &TDeckSession::CorrectSLC, true, 9998, 9999},
        {"right since cleared at the cap", &TDeckSession::CorrectSLC, true, 9999, 9999},
        {"wrong today", &TDeckSession::IncorrectToday, false, 98, 99},
        {"wrong today at the cap", &TDeckSession::IncorrectToday, false, 99, 99},
        {"wrong since cleared at the cap", &TDeckSession::IncorrectSLC, false, 99, 99},
        {"wrong since cleared", &TDeckSession::IncorrectSLC, false, 0, 1},
    };
    for (const Case& c : cases) {
        MakeRecordingDeck(qmEqual);
        (Deck().*c.field)[1] = c.before;
        c.right ? RecordCorrectAnswer() : RecordWrongAnswer();
        EXPECT_EQ((Deck().*c.field)[1], c.after) << c.name;
        EXPECT_TRUE(Stamped()) << c.name;
        // Each case expects exactly one session answer, so MakeRecordingDeck must leave the
        // session counts at zero.
        EXPECT_EQ(c.right ? Deck().SessionCorrect : Deck().SessionWrong, 1) << c.name;
    }
}

TEST_F(AnswerRecording, UnscoredModesRecordNothing)
{
    // Browse and fast timed modes leave the counters, the session totals and the stamp untouched.
    for (int mode : {qmBrowse, qmFastTimed}) {
        MakeRecordingDeck(mode);
        RecordCorrectAnswer();
        RecordWrongAnswer();
        EXPECT_EQ(Deck().CorrectToday[1], 0);
        EXPECT_EQ(Deck().IncorrectToday[1], 0);
        EXPECT_EQ(Deck().SessionCorrect + Deck().SessionWrong, 0);
        EXPECT_EQ(Deck().LastViewedDate[1], 20260301);
    }
}

TEST_F(AnswerRecording, NoCurrentPairOrNoDeckRecordsNothing)
{
    MakeRecordingDeck(qmEqual);
    // Pair 0 means no current pair, and 4 lies past a three-pair deck; neither may count.
    Deck().CurrentPairNo = 0;
    RecordCorrectAnswer();
    Deck().CurrentPairNo = 4;
    RecordWrongAnswer();
    EXPECT_EQ(Deck().SessionCorrect + Deck().SessionWrong, 0);
    Deck().CurrentPairNo = 1;
    // With the deck closed, even a valid current pair records nothing.
    Deck().DeckOpen = false;
    RecordCorrectAnswer();
    EXPECT_EQ(Deck().CorrectToday[1], 0);
}

TEST_F(AnswerRecording, HistoryPromotesAfterEnoughRightAnswersInADay)
{
    MakeRecordingDeck(qmHistory);
    Deck().PassMark[1] = pmAsked;
    RecordCorrectAnswer();
    EXPECT_EQ(Deck().HistoryState[1], hsUnlearned);
    EXPECT_EQ(Deck().LastViewedDate[1], 20260301); // no promotion, no stamp
    // The second right answer of the day promotes the pair to short term, resets its pass mark to
    // not asked and stamps it.
    ExpectPromo(QStringLiteral("Congratulations!! This Question has been promoted to the Short Term Learned category"));
    RecordCorrectAnswer();
    EXPECT_EQ(Deck().HistoryState[1], hsShortTerm);
    EXPECT_EQ(Deck().PassMark[1], pmNotAsked);
    EXPECT_TRUE(Stamped());

    // The promotion day does not count toward long-term learning.
    RecordCorrectAnswer();
    // The third and fourth right answers on the promotion day leave LongDayCount at 0.
    RecordCorrectAnswer();
    EXPECT_EQ(Deck().LongDayCount[1], 0);
    NextDay();
    RecordCorrectAnswer();
    // On a later day the second right answer counts that day, and counting stamps the pair without
    // any window.
    RecordCorrectAnswer();
    EXPECT_EQ(Deck().LongDayCount[1], 1);
    EXPECT_TRUE(Stamped());
    // A day counts only once, so a third right answer on it leaves the count at 1.
    RecordCorrectAnswer();
    EXPECT_EQ(Deck().LongDayCount[1], 1);
    NextDay();
    RecordCorrectAnswer();
    // The second right answer of the next day brings the count to 2 and promotes the pair to long
    // term.
    ExpectPromo(QStringLiteral("Congratulations!! This Question has been promoted to the Long Term Learned category"));
    RecordCorrectAnswer();
    EXPECT_EQ(Deck().LongDayCount[1], 2);
    EXPECT_EQ(Deck().HistoryState[1], hsLongTerm);
    CheckPromos();
}

TEST_F(AnswerRecording, HistorySwitchStopsPromotionsButNotDemotions)
{
    MakeRecordingDeck(qmHistory);
    Globals().NoHistorySwitch = true;
    // With NoHistorySwitch set, five right answers still stamp the pair but never promote it.
    for (int i = 0; i < 5; ++i)
        RecordCorrectAnswer();
    EXPECT_EQ(Deck().HistoryState[1], hsUnlearned);
    EXPECT_TRUE(Stamped());

    Deck().HistoryState[1] = hsLongTerm;
    Deck().CorrectToday[1] = 3;
    Deck().LongDayCount[1] = 2;
    // A wrong answer at long term drops the pair to unlearned and zeroes CorrectToday and
    // LongDayCount, whatever the switch says.
    ExpectPromo(QStringLiteral("Sorry - this Question will be demoted back to Unlearned status"));
    RecordWrongAnswer();
    EXPECT_EQ(Deck().HistoryState[1], hsUnlearned);
    EXPECT_EQ(Deck().CorrectToday[1], 0);
    EXPECT_EQ(Deck().LongDayCount[1], 0);
    CheckPromos();
}

TEST_F(AnswerRecording, PromotionWindowIsSkippedWithPromoMessageTwo)
{
    MakeRecordingDeck(qmHistory);
    ::SetUp().PromoMessage = 2;
    // Starting from one right answer today, one more reaches the short-term promotion. With
    // PromoMessage 2 neither that promotion nor the demotion shows a window, so none is announced.
    Deck().CorrectToday[1] = 1;
    RecordCorrectAnswer();
    EXPECT_EQ(Deck().HistoryState[1], hsShortTerm);
    RecordWrongAnswer();
    EXPECT_EQ(Deck().HistoryState[1], hsUnlearned);
    Deck().HistoryState[1] = 7; // a damaged level is set right by a wrong answer
    RecordWrongAnswer();
    EXPECT_EQ(Deck().HistoryState[1], hsUnlearned);
}

TEST_F(AnswerRecording, LeitnerRightAnswers)
{
    struct Case {
        const char* name;
        int box;
        int lastViewed; // days ago
        int boxes, noPromo, promoteBeforeDue;
        int boxAfter;
        bool stamped;
        QString promo;
    };
    // Box 2 viewed three days ago counts as due and moves up, while box 3 viewed two days ago
    // waits unless LeitnerPromoteBeforeDue is set. LeitnerNoPromo holds back only box 1. A box at
    // or above the box count stays put with the highest-box text, and a box count of 12 is treated
    // as 9.
    const Case cases[] = {
        {"due box 2 moves up", 2, 3, 5, 0, 0, 3, true,
            QStringLiteral("Congratulations!! This Question has been promoted to Box # 3")},
        {"highest box keeps the pair", 5, 48, 5, 0, 0, 5, true,
            QStringLiteral("Congratulations!! This Question will remain in the highest Box - Box # 5")},
        {"box above the box count stays", 7, 200, 5, 0, 0, 7, true,
            QStringLiteral("Congratulations!! This Question will remain in the highest Box - Box # 7")},
        {"box 1 with no promotion stays", 1, 0, 5, 1, 0, 1, true, {}},
        {"box 1 moves up", 1, 0, 5, 0, 0, 2, true,
            QStringLiteral("Congratulations!! This Question has been promoted to Box # 2")},
        {"box 2 with no promotion still moves up", 2, 3, 5, 1, 0, 3, true,
            QStringLiteral("Congratulations!! This Question has been promoted to Box # 3")},
        {"not yet due changes nothing", 3, 2, 5, 0, 0, 3, false, {}},
        {"not yet due moves up early", 3, 2, 5, 0, 1, 4, true,
            QStringLiteral("Congratulations!! This Question has been promoted to Box # 4")},
        {"a box count above 9 stops at box 9", 9, 400, 12, 0, 0, 9, true,
            QStringLiteral("Congratulations!! This Question will remain in the highest Box - Box # 9")},
    };
    for (const Case& c : cases) {
        MakeRecordingDeck(qmLeitner);
        ::SetUp().LeitnerBoxes = c.boxes;
        ::SetUp().LeitnerNoPromo = c.noPromo;
        ::SetUp().LeitnerPromoteBeforeDue = c.promoteBeforeDue;
        Deck().LeitnerBox[1] = c.box;
        // The last view is set lastViewed days before Today, at the fixture clock's time of day.
        Deck().LastViewedDate[1] = AddDaysYMD(Globals().Today, -c.lastViewed);
        Deck().LastViewedTime[1] = 93000;
        // This is kept so that an unchanged stamp can be checked when the pair was not due.
        const int dateBefore = Deck().LastViewedDate[1];
        if (!c.promo.isEmpty())
            prompt.expectDialog(TimPromoDialog, {});
        RecordCorrectAnswer();
        EXPECT_EQ(Deck().LeitnerBox[1], c.boxAfter) << c.name;
        EXPECT_EQ(Deck().LastViewedDate[1], c.stamped ? Globals().Today : dateBefore) << c.name;
        EXPECT_EQ(Deck().CorrectToday[1], 1) << c.name;
        if (!c.promo.isEmpty()) {
            EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("CongratLabel")).toString(), c.promo) << c.name;
        }
        EXPECT_TRUE(prompt.allAnswered()) << c.name;
    }
}

TEST_F(AnswerRecording, LeitnerWrongAnswers)
{
    const QString retry = QStringLiteral("Move Pair Back to Box #1?");
    struct Case {
        const char* name;
        int box, allowRetry, promoMessage;
        std::optional<MsgAnswer> answer;
        int boxAfter;
        QString promo;
    };
    // When LeitnerAllowRetry is set and the pair is above box 1, a question asks whether to move
    // the pair back. Yes demotes it with a different text; No keeps the box and shows no window.
    // PromoMessage 2 silences the window but not the question, and box 1 and the pool (box 0)
    // never ask or change.
    const Case cases[] = {
        {"back to box 1", 4, 0, 0, std::nullopt, 1, QStringLiteral("Sorry - this Question will be demoted back to Box 1")},
        {"retry offered, moved back", 4, 1, 0, MsgAnswer::Yes, 1, QStringLiteral("This Question has been demoted back to Box 1")},
        {"retry offered, kept", 4, 1, 0, MsgAnswer::No, 4, {}},
        {"retry offered without messages", 3, 1, 2, MsgAnswer::Yes, 1, {}},
        {"silent demotion", 2, 0, 2, std::nullopt, 1, {}},
        {"box 1 stays", 1, 1, 0, std::nullopt, 1, {}},
        {"the pool stays", 0, 0, 0, std::nullopt, 0, {}},
    };
    for (const Case& c : cases) {
        MakeRecordingDeck(qmLeitner);
        ::SetUp().LeitnerAllowRetry = c.allowRetry;
        ::SetUp().PromoMessage = c.promoMessage;
        Deck().LeitnerBox[1] = c.box;
        if (c.answer)
            prompt.expectMessage(retry, *c.answer,
                QStringLiteral("This Pair has been incorrectly answered and should be moved back to Box #1. "
                               "Click the 'Yes' button to do this or the 'No' button if you wish to override"));
        if (!c.promo.isEmpty())
            prompt.expectDialog(TimPromoDialog, {});
        RecordWrongAnswer();
        EXPECT_EQ(Deck().LeitnerBox[1], c.boxAfter) << c.name;
        // Every wrong answer stamps and counts the pair, even when its box is kept.
        EXPECT_TRUE(Stamped()) << c.name;
        EXPECT_EQ(Deck().IncorrectToday[1], 1) << c.name;
        if (!c.promo.isEmpty()) {
            EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("CongratLabel")).toString(), c.promo) << c.name;
        }
        EXPECT_TRUE(prompt.allAnswered()) << c.name;
    }
}

TEST_F(AnswerRecording, ThePromotionIsRecordedBeforeItsWindowShows)
{
    MakeRecordingDeck(qmLeitner);
    Deck().LeitnerBox[1] = 2;
    Deck().LastViewedDate[1] = 20260310;
    int boxWhileShown = 0;
    bool stampedWhileShown = false;
    // The handler runs while the promotion window is up, notes the box and the stamp at that
    // moment, and then closes the deck. RecordCorrectAnswer must therefore cope with the deck
    // being gone when the window returns.
    HandlerPrompt closing([&] {
        boxWhileShown = Deck().LeitnerBox[1];
        stampedWhileShown = Stamped();
        CloseAndFreeDeck(); // a handler closes and saves the deck meanwhile
    });
    RecordCorrectAnswer();
    EXPECT_EQ(closing.shown, 1);
    // The move from box 2 to box 3 and the stamp are both written before the window shows, not
    // after it closes.
    EXPECT_EQ(boxWhileShown, 3);
    EXPECT_TRUE(stampedWhileShown);
}

TEST_F(AnswerRecording, DeckClosedWhileTheRetryQuestionIsUpChangesNothingMore)
{
    MakeRecordingDeck(qmLeitner);
    ::SetUp().LeitnerAllowRetry = 1;
    Deck().LeitnerBox[1] = 4;
    // The handler closes the deck while the retry question is on screen.
    HandlerPrompt closing(CloseAndFreeDeck);
    RecordWrongAnswer();
    EXPECT_EQ(closing.shown, 1); // the question only: no demotion window for a closed deck
    EXPECT_FALSE(Deck().DeckOpen);
}

} // namespace
