/*
 * Checks the per-deck session store: AllocatePairArrays sizes every per-pair array from
 * PairArraySize and fills it with that array's empty value, and ResetDeck returns the session to
 * an empty, unopened deck.
 */
#include "deck/DeckSession.h"
#include "DeckTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(DeckSession, AllocatePairArraysSizesEveryArrayWithItsEmptyValue)
{
    DeckTestEnvironment env;
    TDeckSession& deck = Deck();
    deck.PairCount = 4;
    deck.PairArraySize = deck.PairCount + PairArrayReserve;
    // Filled beforehand so the test shows that allocation replaces earlier contents instead of
    // keeping them.
    deck.LeitnerBox = {7, 7};
    AllocatePairArrays(deck);

    for (const std::vector<int>* array :
        {&deck.LastViewedDate, &deck.CorrectToday, &deck.LeitnerBox, &deck.CorrectSLC, &deck.IncorrectToday, &deck.IncorrectSLC,
            &deck.LongDayCount, &deck.HistoryState, &deck.PairStatus, &deck.LastViewedTime, &deck.LastEditedDate,
            &deck.LastEditedTime, &deck.PairID, &deck.ReservedStat, &deck.PassMark}) {
        // Four pairs plus the reserve give 15 entries, and every integer array holds only zeros.
        ASSERT_EQ(array->size(), 15u);
        EXPECT_EQ(std::count(array->begin(), array->end(), 0), 15);
    }
    ASSERT_EQ(deck.StatLines.size(), 15u);
    EXPECT_EQ(deck.StatLines.front(), QByteArray("Z"));
    ASSERT_EQ(deck.PairCategory.size(), 15u);
    EXPECT_EQ(deck.PairCategory.back(), QStringLiteral("0"));
}

TEST(DeckSession, ResetDeckStartsFresh)
{
    DeckTestEnvironment env;
    Deck().PairCount = 12;
    Deck().DeckOpen = true;
    Deck().PassMark.assign(3, pmMissed);
    ResetDeck();
    EXPECT_EQ(Deck().PairCount, 0);
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_TRUE(Deck().PassMark.empty());
}
