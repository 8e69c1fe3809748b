/*
 * Tests for RandomBelow(n, flag) and RandomString(length, kind). They check that draws stay in
 * range and cover it, that a flag of 1 refills Globals().RandomTable while a plain draw changes
 * one slot, that draws before any seeding still vary, and which characters each string kind uses.
 */
#include "deck/Random.h"
#include "DeckTestEnvironment.h"

#include <gtest/gtest.h>

#include <set>

TEST(RandomBelow, StaysBelowNAndCoversTheRange)
{
    DeckTestEnvironment env;
    // An n of 0 gives 0, and after a draw with flag 1 Globals().ReseedRandom reads 0.
    EXPECT_EQ(RandomBelow(0, 1), 0);
    EXPECT_EQ(Globals().ReseedRandom, 0);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        EXPECT_EQ(RandomBelow(1, 0), 0);
        const int r = RandomBelow(10, 0);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 10);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST(RandomBelow, ReseedOnlyWhenAsked)
{
    DeckTestEnvironment env;
    RandomBelow(5, 1);
    const auto table = Globals().RandomTable;
    RandomBelow(5, 0); // one slot is replaced, the rest stay
    // Slots 1 to 197 are compared with the copy. A plain draw must change exactly one of them; a
    // flag of 1 must change more than 190.
    int changed = 0;
    for (size_t i = 1; i <= 197; ++i)
        changed += Globals().RandomTable[i] != table[i];
    EXPECT_EQ(changed, 1);
    RandomBelow(5, 1);
    changed = 0;
    for (size_t i = 1; i <= 197; ++i)
        changed += Globals().RandomTable[i] != table[i];
    EXPECT_GT(changed, 190);
}

TEST(RandomBelow, ADrawBeforeAnySeedingIsStillRandom)
{
    DeckTestEnvironment env;
    std::set<int> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(RandomBelow(1000, 0));
    EXPECT_GT(seen.size(), 40u);
}

TEST(RandomString, KindsAndTheLeadingDigit)
{
    DeckTestEnvironment env;
    const QString digits = QStringLiteral("0123456789");
    std::set<QString> ids;
    for (int i = 0; i < 2000; ++i) {
        // Kind 1 gives decimal digits whose first digit is never 0, so the identifier keeps all 8
        // digits as a number. Kind 2 gives ASCII letters, and kind 3 ASCII letters and digits.
        const QString id = RandomString(8, 1);
        ASSERT_EQ(id.size(), 8);
        ASSERT_NE(id[0], u'0');
        for (QChar c : id)
            ASSERT_TRUE(digits.contains(c));
        ids.insert(id);
    }
    EXPECT_GT(ids.size(), 1990u); // identifiers do not repeat in practice
    for (QChar c : RandomString(50, 2))
        EXPECT_TRUE(c.isLetter() && c.unicode() < 128);
    for (QChar c : RandomString(50, 3))
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128);
}
