/*
 * Tests how the picker sorts a deck's pairs into selection pools and weighs the draw between them.
 * The threshold functions are checked first against worked counts. The other tests set up a deck
 * through PickerFixture, set statistics and setup fields, call BuildSelectionPools or a pick, and
 * read the pools back from Selection(). Pools leave out pairs marked asked or missed, apart from
 * the Leitner box-0 pool, while the thresholds still count them. ScriptedPrompt scripts the
 * warnings expected for unreadable stamps and zero frequencies, and single-shot timers close the
 * deck while pending events run, to check that a build or pick stops and leaves the pools empty.
 */
#include "PickerFixture.h"
#include "deck/Random.h"
#include "support/ScriptedPrompt.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

using SelectionPools = PickerFixture;

TEST(PoolThresholds, FirstSideShareFollowsCountsAndFrequency)
{
    struct Case {
        int first, second, frequency;
        double expected;
    };
    const Case cases[] = {
        {10, 30, 50, 25.0}, // 100 x 10 x 50 / (50 x 30 + 10 x 50)
        {10, 30, 0, 0.0}, // the priority side only when the other pool is empty
        {10, 30, 100, 100.0},
        {10, 30, 80, 400.0 / 7.0}, // four times as often per pair as the rest
        {3, 1, 75, 90.0},
        {1, 1, 50, 50.0},
        {5, 0, 50, 100.0}, // only the first side has pairs
        {5, 0, 0, 100.0},
        {0, 7, 50, 0.0}, // no first side
        {0, 0, 50, 0.0},
        {10, 30, 150, 100.0}, // a damaged frequency counts as its nearest bound
        {10, 30, -20, 0.0},
    };
    // With share = 100·m·f / ((100−f)·l + m·f), the case 3, 1, 75 gives 22500 / 250 = 90. If
    // either side is empty, the share is 0 or 100 whatever the frequency, and a frequency outside
    // 0–100 is first clamped to that range.
    for (const Case& c : cases)
        EXPECT_NEAR(FirstPoolThresholdFor(c.first, c.second, c.frequency), c.expected, 1e-9)
            << c.first << " " << c.second << " " << c.frequency;
}

TEST(PoolThresholds, HistoryBandsFollowLevelCountsAndFrequencies)
{
    struct Case {
        int u, s, g, uf, sf, lf;
        bool weighted;
        double t1, t2;
    };
    const Case cases[] = {
        {6, 6, 6, 80, 10, 10, true, 80, 10},
        {1, 1, 1, 80, 10, 10, true, 80, 10},
        {0, 6, 6, 80, 10, 10, true, 0, 50},
        {6, 0, 0, 80, 10, 10, true, 100, 0},
        {2, 4, 0, 50, 25, 25, true, 50, 50},
        {6, 0, 0, 0, 50, 50, false, 0, 0}, // the only pairs sit at frequency 0
        {0, 0, 0, 80, 10, 10, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Each band is its level's share of h = u·uf + s·sf + g·lf. In the first case h = 480 + 60
        // + 60 = 600, giving 100·480/600 = 80 and 100·60/600 = 10. ShortTerm is its own share, not
        // a running total, and when h is 0 no weighting is returned.
        const auto t = HistoryThresholdsFor(c.u, c.s, c.g, c.uf, c.sf, c.lf);
        ASSERT_EQ(t.has_value(), c.weighted) << c.u << " " << c.s << " " << c.g;
        if (t) {
            EXPECT_NEAR(t->Unlearned, c.t1, 1e-9);
            EXPECT_NEAR(t->ShortTerm, c.t2, 1e-9);
        }
    }
}

TEST_F(SelectionPools, RangeRestrictsEveryModeAndDisabledPairsStayOutUnlessIncluded)
{
    struct Case {
        const char* name;
        int rangeMode;
        int includeDisabled;
        std::vector<int> expected;
    };
    // Pairs 1-8; 3 and 6 disabled (6 also on the priority list); categories
    // and boxes set below.
    const Case cases[] = {
        {"entire file", rmEntireFile, 0, {1, 2, 4, 5, 7, 8}},
        {"entire file with disabled", rmEntireFile, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"pair range 2-6", rmPairRange, 0, {2, 4, 5}},
        {"pair range 2-6 with disabled", rmPairRange, 1, {2, 3, 4, 5, 6}},
        {"categories: Verbs and no category", rmCategories, 0, {1, 2, 4, 7}},
        {"Leitner boxes 2-3", rmLeitnerBoxes, 0, {2, 5, 7}},
        {"damaged range mode reads as the entire file", 9, 0, {1, 2, 4, 5, 7, 8}},
    };
    for (const Case& c : cases) {
        // MakeDeck at the top of each case gives fresh statistics, so no case sees the flags of
        // the one before.
        MakeDeck(8);
        TDeckSession& d = Deck();
        // Pair 3 is left out of every mode unless IncludeDisabled is set. Pair 6 shows that the
        // priority flag does not bring a disabled pair back.
        d.PairStatus[3] = psDisabled;
        d.PairStatus[6] = psDisabled | psPriority;
        // Index 0 is padding because pairs are numbered from 1, and the category "0" marks a pair
        // with no category.
        const char* categories[] = {"0", "Verbs", "0", "Nouns", "Verbs", "Nouns", "0", "0", "Nouns"};
        const int boxes[] = {0, 1, 2, 1, 4, 3, 1, 3, 1};
        for (int n = 1; n <= 8; ++n) {
            d.PairCategory[size_t(n)] = QString::fromLatin1(categories[n]);
            d.LeitnerBox[size_t(n)] = boxes[n];
        }
        // Selecting the no-category entry brings pairs 2 and 7 in beside the Verbs pairs 1 and 4.
        // Pair 6 also has no category but is disabled.
        d.SelectedCategories = {QStringLiteral("Verbs"), QStringLiteral("\"No Category\" Pairs")};
        ::SetUp().RangeMode = c.rangeMode;
        ::SetUp().LowRange = 2;
        ::SetUp().HighRange = 6;
        ::SetUp().LowLeitner = 2;
        ::SetUp().HighLeitner = 3;
        ::SetUp().IncludeDisabled = c.includeDisabled;
        BuildSelectionPools();
        EXPECT_EQ(Items(Selection().MainPool), c.expected) << c.name;
    }
}

TEST_F(SelectionPools, NoCategoryPairsCountWheneverTheNoCategoryEntryIsSelected)
{
    MakeDeck(3);
    Deck().SelectedCategories = {QStringLiteral("Verbs")};
    // Matching is exact and case-sensitive, and a no-category pair ("0") counts only when the
    // no-category entry is selected.
    EXPECT_TRUE(InSelectedCategory(QStringLiteral("Verbs")));
    EXPECT_FALSE(InSelectedCategory(QStringLiteral("verbs")));
    EXPECT_FALSE(InSelectedCategory(QStringLiteral("0")));
    // Wherever the entry stands in the list, not only first.
    Deck().SelectedCategories = {QStringLiteral("Verbs"), QStringLiteral("\"No Category\" Pairs")};
    EXPECT_TRUE(InSelectedCategory(QStringLiteral("0")));
    EXPECT_FALSE(InSelectedCategory(QStringLiteral("Nouns")));
}

TEST_F(SelectionPools, PriorityModeSplitsThePoolsAndCountsAskedPairsForTheThreshold)
{
    MakeDeck(6);
    TDeckSession& d = Deck();
    ::SetUp().QAMode = qmPriorityList;
    for (int n : {1, 2, 5})
        d.PairStatus[size_t(n)] = psPriority;
    // Pair 6 is disabled, so it is in neither pool and is not counted in l. Pair 4 is marked
    // missed, so it stays out of the pool but still counts.
    d.PairStatus[6] = psDisabled;
    d.PassMark[2] = pmAsked;
    d.PassMark[4] = pmMissed;
    BuildSelectionPools();
    const TSelection& p = Selection();
    // Pair 2 is asked, so it is out of the pool but still counted in m.
    EXPECT_EQ(Items(p.PriorityPool), std::vector<int>({1, 5}));
    EXPECT_EQ(Items(p.NonPriorityPool), std::vector<int>({3}));
    // m = 3 and l = 2 with the asked pairs: 100 x 3 x 50 / (50 x 2 + 3 x 50).
    EXPECT_DOUBLE_EQ(p.FirstPoolThreshold, 60.0);
    // Priority mode draws only from its two sides and leaves MainPool empty.
    EXPECT_EQ(p.MainPool.Count, 0);
}

TEST_F(SelectionPools, RangeModeKeepsEnabledPairsOutsideTheRangeOnTheSecondSide)
{
    MakeDeck(6);
    TDeckSession& d = Deck();
    ::SetUp().QAMode = qmRange;
    ::SetUp().RangeMode = rmPairRange;
    ::SetUp().LowRange = 2;
    ::SetUp().HighRange = 4;
    d.PairStatus[5] = psDisabled;
    d.PassMark[3] = pmAsked;
    BuildSelectionPools();
    const TSelection& p = Selection();
    EXPECT_EQ(p.RangeFrom, 2);
    EXPECT_EQ(p.RangeTo, 4);
    EXPECT_EQ(Items(p.InRangePool), std::vector<int>({2, 4}));
    EXPECT_EQ(Items(p.OutOfRangePool), std::vector<int>({1, 6}));
    // Asked pair 3 is counted but not pooled, and disabled pair 5 falls on neither side. So m = 3
    // (pairs 2, 3, 4) and l = 2 (pairs 1, 6) give the same 60 as in priority mode.
    EXPECT_DOUBLE_EQ(p.FirstPoolThreshold, 60.0);
}

TEST_F(SelectionPools, HistoryModeFilesPairsByLevelAndADamagedLevelNowhere)
{
    MakeDeck(6);
    TDeckSession& d = Deck();
    ::SetUp().QAMode = qmHistory;
    // Levels 0, 1 and 2 file a pair as unlearned, short-term and long-term. Level 7 on pair 4
    // matches none of these, so that pair is left out of every pool and count.
    const int states[] = {0, 0, 1, 2, 7, 0, 1};
    for (int n = 1; n <= 6; ++n)
        d.HistoryState[size_t(n)] = states[n];
    d.PassMark[1] = pmAsked;
    BuildSelectionPools();
    const TSelection& p = Selection();
    // Pair 1 is at level 0 but asked, so it is counted in u yet not pooled.
    EXPECT_EQ(Items(p.UnlearnedPool), std::vector<int>({5}));
    EXPECT_EQ(Items(p.ShortTermPool), std::vector<int>({2, 6}));
    EXPECT_EQ(Items(p.LongTermPool), std::vector<int>({3}));
    // u = 2, s = 2, g = 1 with the defaults 80, 10, 10: h = 190.
    EXPECT_DOUBLE_EQ(p.UnlearnedThreshold, 16000.0 / 190.0);
    EXPECT_DOUBLE_EQ(p.ShortTermThreshold, 2000.0 / 190.0);
}

TEST_F(SelectionPools, LeitnerPoolIsOrderedByBoxDateTimeAndPairNumber)
{
    MakeDeck(7);
    TDeckSession& d = Deck();
    ::SetUp().QAMode = qmLeitner;
    ::SetUp().LeitnerAskBeforeDue = 1;
    d.UseBin0 = 1;
    struct Stat {
        int box, date, time;
    };
    // Dates are yyyymmdd and times hhmmss, stored as integers.
    const Stat stats[] = {{}, {2, 20260310, 100000}, {1, 20260312, 120000}, {1, 20260312, 90000}, {2, 20260310, 100000},
        {1, 20260311, 235959}, {0, 20260301, 0}, {1, 20260301, 0}};
    for (int n = 1; n <= 7; ++n) {
        d.LeitnerBox[size_t(n)] = stats[n].box;
        d.LastViewedDate[size_t(n)] = stats[n].date;
        d.LastViewedTime[size_t(n)] = stats[n].time;
    }
    d.PassMark[6] = pmAsked; // the box-0 pool holds its pairs asked or not
    d.PassMark[7] = pmAsked;
    BuildSelectionPools();
    // Box 1 comes first, ordered by stamp: pair 5 (11 Mar 23:59:59), then 3 (12 Mar 09:00), then 2
    // (12 Mar 12:00), with asked pair 7 left out. Box-2 pairs 1 and 4 share a stamp, so the pair
    // number breaks the tie.
    EXPECT_EQ(Items(Selection().MainPool), std::vector<int>({5, 3, 2, 1, 4}));
    // With UseBin0 set, box-0 pairs go to UnlearnedPool instead of the main pool.
    EXPECT_EQ(Items(Selection().UnlearnedPool), std::vector<int>({6}));
}

TEST_F(SelectionPools, LeitnerDueTestAtItsBoundaries)
{
    struct Case {
        const char* name;
        int box, date, time, incorrectToday, waitOneDay;
        bool due;
    };
    // Now is 2026-03-14 09:30:00; intervals 3, 6, 12, 24, 48, 96, 192, 384 for boxes 2-9.
    const Case cases[] = {
        {"box 0 is never due", 0, 20200101, 0, 0, 0, false},
        {"box 1 is due at once", 1, 20260314, 93000, 0, 0, true},
        {"box 1 missed today is still due", 1, 20260314, 93000, 1, 0, true},
        {"box 1 missed today waits a day", 1, 20260314, 93000, 1, 1, false},
        {"box 2 at three days to the second", 2, 20260311, 93000, 0, 0, true},
        {"box 2 one second short of three days", 2, 20260311, 93001, 0, 0, false},
        {"box 3 at 5 days 23 hours", 3, 20260308, 103000, 0, 0, false},
        {"box 3 at 6 days", 3, 20260308, 93000, 0, 0, true},
        {"box 9 after 437 days", 9, 20250101, 0, 0, 0, true},
        {"box 9 after 383 days", 9, 20250226, 0, 0, 0, false},
        {"box above 9 counts as box 9", 12, 20250226, 0, 0, 0, false},
        {"negative box counts as the pool", -1, 20200101, 0, 0, 0, false},
        {"stamp in the future is not yet due", 2, 20260320, 0, 0, 0, false},
    };
    // Boundary example: from 11 Mar 09:30:00 to now is exactly three days, which counts as due for
    // box 2, while 09:30:01 is one second short and is not due.
    for (const Case& c : cases) {
        MakeDeck(2);
        Deck().LeitnerBox[1] = c.box;
        Deck().LastViewedDate[1] = c.date;
        Deck().LastViewedTime[1] = c.time;
        Deck().IncorrectToday[1] = c.incorrectToday;
        ::SetUp().LeitnerWaitOneDay = c.waitOneDay;
        // A box-1 pair missed today is held back only when LeitnerWaitOneDay is set, and a stamp
        // later than now is not due.
        EXPECT_EQ(LeitnerPairDue(1), c.due) << c.name;
    }
}

TEST_F(SelectionPools, UnreadableStampIsReportedAndThePairCountsAsDue)
{
    MakeDeck(3);
    Deck().LeitnerBox[2] = 4;
    // A date of 0 cannot be read as a date.
    Deck().LastViewedDate[2] = 0;
    Deck().LeitnerBox[3] = 4;
    Deck().LastViewedDate[3] = 20260301;
    // Hour 25 makes this time unreadable, although the date is valid.
    Deck().LastViewedTime[3] = 250000;
    prompt
        .expectMessage(QString(), MsgAnswer::OK,
            QStringLiteral("The number of days since Pair 2 was last used cannot be calculated. This is likely "
                           "due to data corruption in the .qzd file. "))
        .expectMessage(QString(), MsgAnswer::OK, QStringLiteral("since Pair 3 was last used"));
    // Each unreadable stamp gives its own message, and the pair is treated as due, so a damaged
    // pair is still asked.
    EXPECT_TRUE(LeitnerPairDue(2));
    EXPECT_TRUE(LeitnerPairDue(3));
}

TEST_F(SelectionPools, DueMessageComesOncePerPairAndPick)
{
    MakeDeck(4);
    ::SetUp().QAMode = qmLeitner;
    Deck().LeitnerBox[2] = 3;
    Deck().LastViewedDate[2] = 20261340; // a thirteenth month
    prompt.expectMessage(QString(), MsgAnswer::OK, QStringLiteral("since Pair 2 was"));
    Pick(); // pools are built three times in this pick
    // The one scripted message has been shown. The next pick must show it again, so the once-only
    // rule starts over with each pick.
    EXPECT_TRUE(prompt.allAnswered());
    prompt.expectMessage(QString(), MsgAnswer::OK, QStringLiteral("since Pair 2 was"));
    Pick();
}

TEST_F(SelectionPools, ZeroFrequencyWarningComesOncePerPickAndPairOneIsTaken)
{
    MakeDeck(5);
    ::SetUp().QAMode = qmHistory;
    ::SetUp().UnFrequency = 0;
    ::SetUp().ShortFrequency = 50;
    ::SetUp().LongFrequency = 50;
    prompt.expectMessage(QStringLiteral("Frequency Settings Problem"), MsgAnswer::OK,
        QStringLiteral("The only remaining, non-disabled, Q&A Pairs are now in Categories where the Frequency "
                       "is set to zero. Pair One will be selected until the Frequency setting is adjusted"));
    // CurrentPairNo is 4, so a result of 1 shows that the pick chose pair 1 rather than keeping
    // the current pair.
    Deck().CurrentPairNo = 4;
    EXPECT_EQ(Pick(), 1);
    EXPECT_TRUE(prompt.allAnswered());
    // The warning is scripted again, because each pick reports it anew.
    prompt.expectMessage(QStringLiteral("Frequency Settings Problem"), MsgAnswer::OK);
    EXPECT_EQ(Pick(), 1);
}

TEST_F(SelectionPools, DeckClosedWhilePendingMessagesRunLeavesThePoolsEmpty)
{
    MakeDeck(50);
    ::SetUp().QAMode = qmLeitner;
    ::SetUp().LeitnerAskBeforeDue = 1;
    // A handler that closes and frees the deck, as the close command does, runs
    // while pending messages are let through.
    QTimer::singleShot(0, CloseAndFreeDeck);
    // The timer fires inside the build, which then stops with MainPool empty instead of filling it
    // from the closed deck.
    BuildSelectionPools();
    EXPECT_EQ(Selection().MainPool.Count, 0);
    EXPECT_FALSE(Deck().DeckOpen);
}

TEST_F(SelectionPools, PickStopsWhenTheDeckClosesDuringTheLeitnerSort)
{
    MakeDeck(50);
    ::SetUp().QAMode = qmLeitner;
    ::SetUp().LeitnerAskBeforeDue = 1;
    Deck().CurrentPairNo = 7;
    QTimer::singleShot(0, CloseAndFreeDeck);
    PickNextPair();
    EXPECT_FALSE(Deck().DeckOpen);
    // The pick gives up without choosing, so CurrentPairNo keeps its earlier value.
    EXPECT_EQ(Deck().CurrentPairNo, 7);
}

TEST_F(SelectionPools, ResetRoutinesRecycleOneSideOnly)
{
    MakeDeck(6);
    TDeckSession& d = Deck();
    ::SetUp().QAMode = qmPriorityList;
    d.PairStatus[1] = psPriority;
    d.PairStatus[2] = psPriority;
    d.PairStatus[3] = psPriority | psDisabled;
    std::fill(d.PassMark.begin(), d.PassMark.end(), int(pmAsked));
    d.PassMark[5] = pmMissed;
    BuildSelectionPools();
    // Every pair is asked or missed, so the priority side is empty before any reset.
    ASSERT_EQ(Selection().PriorityPool.Count, 0);

    // Only the enabled priority pairs 1 and 2 are set back to not asked. Pair 5 is missed and on
    // the other side, so it is left alone.
    ResetPriorityPass();
    EXPECT_EQ(Items(Selection().PriorityPool), std::vector<int>({1, 2}));
    EXPECT_EQ(d.PassMark[3], pmAsked); // disabled pairs are not part of the side
    EXPECT_EQ(d.PassMark[5], pmMissed);
    // Two pairs came back, so this is not a single-pair rollover.
    EXPECT_FALSE(Selection().SingleAfterRollover);

    // The non-priority reset marks as not asked every pair outside the enabled priority side,
    // including disabled pair 3, which still stays out of the pool.
    ResetNonPriorityPass();
    EXPECT_EQ(Items(Selection().NonPriorityPool), std::vector<int>({4, 5, 6}));
    EXPECT_EQ(d.PassMark[3], pmNotAsked); // "every other pair"

    d.PairStatus[2] = 0;
    d.PassMark[1] = pmAsked;
    BuildSelectionPools();
    ResetPriorityPass();
    // With pair 2 taken off the list, the reset brings back only pair 1, which sets
    // SingleAfterRollover.
    EXPECT_TRUE(Selection().SingleAfterRollover);
}

TEST_F(SelectionPools, ResetOfASideWithoutPairsGivesTheOtherSideEveryDraw)
{
    MakeDeck(4);
    ::SetUp().QAMode = qmRange;
    ::SetUp().RangeMode = rmPairRange;
    ::SetUp().LowRange = 1;
    ::SetUp().HighRange = 4;
    BuildSelectionPools();
    ResetOutOfRangePass();
    EXPECT_EQ(Selection().OutOfRangePool.Count, 0);
    // Range 1–4 covers the whole deck, so the out-of-range side stays empty after its reset and
    // every draw goes to the in-range side.
    EXPECT_DOUBLE_EQ(Selection().FirstPoolThreshold, 100.0);

    ::SetUp().LowRange = 9;
    ::SetUp().HighRange = 12;
    BuildSelectionPools();
    ResetInRangePass();
    // Range 9–12 lies past the last pair, so the in-range side is empty and its share drops to 0.
    EXPECT_DOUBLE_EQ(Selection().FirstPoolThreshold, 0.0);
}

TEST_F(SelectionPools, PoolTransferMovesUpToTheDailyAllocation)
{
    struct Case {
        int mode, max;
        int moved;
    };
    // Each case gives the mode, Bin0Max and the pairs moved. With five pairs in box 0, both modes
    // move the smaller of Bin0Max and 5, and a Bin0Max of 0 moves none.
    const Case cases[] = {{0, 3, 3}, {0, 10, 5}, {1, 2, 2}, {1, 10, 5}, {1, 5, 5}, {0, 0, 0}};
    for (const Case& c : cases) {
        MakeDeck(10);
        Seed(77);
        TDeckSession& d = Deck();
        d.UseBin0 = 1;
        ::SetUp().QAMode = qmLeitner;
        ::SetUp().LeitnerAskBeforeDue = 1;
        ::SetUp().Bin0TransferMode = c.mode;
        ::SetUp().Bin0Max = c.max;
        for (int n : {2, 4, 6, 8, 10})
            d.LeitnerBox[size_t(n)] = 0;
        BuildSelectionPools();
        ASSERT_EQ(Items(Selection().UnlearnedPool), std::vector<int>({2, 4, 6, 8, 10}));
        TransferPoolToBoxOne();
        int moved = 0;
        for (int n : {2, 4, 6, 8, 10})
            moved += d.LeitnerBox[size_t(n)] == 1;
        EXPECT_EQ(moved, c.moved) << c.mode << " " << c.max;
        // With seed 77 and three pairs to move, pair 8 is one of the pairs left in box 0.
        if (c.mode == 0 && c.max == 3) {
            EXPECT_EQ(d.LeitnerBox[8], 0);
        }
    }
}

} // namespace
