/*
 * Table tests for the pure helpers of PairStore, none of which needs a window. They cover the
 * answer code stored for a multiple-choice pair, the too-large message, the parsing of a typed
 * deck location, and the plan for where a copied or moved pair goes.
 */
#include "editor/PairStore.h"

#include <gtest/gtest.h>

// The All button gives A and None gives N, whatever is checked. With Correct, checking every
// filled choice also gives A, and checking none gives N. A check over an empty choice is dropped
// before the code is formed, so choices 2 and 3 over the 1-2-4 filling give the same code as
// choice 2 alone.
TEST(StoredAnswerCode, FromTheButtonsAndTheChoicesThatHoldText)
{
    using B = TAnswerButton;
    const std::array<bool, 6> oneTwoFour{true, true, false, true, false, false};
    const std::array<bool, 6> all{true, true, true, true, true, true};
    const struct {
        B button;
        std::array<bool, 6> filled;
        std::array<bool, 6> checked;
        const char* code;
    } cases[] = {
        {B::All, oneTwoFour, {}, "A"},
        {B::None, oneTwoFour, {true}, "N"},
        {B::Correct, oneTwoFour, {true, false, false, true}, "90"},
        {B::Correct, oneTwoFour, {true, true, false, true}, "A"},
        {B::Correct, oneTwoFour, {}, "N"},
        {B::Correct, oneTwoFour, {false, true}, "2"},
        // A check over an empty choice does not count.
        {B::Correct, oneTwoFour, {false, true, true}, "2"},
        {B::Correct, all, {true, false, true}, "50"},
        {B::Correct, all, {false, true, true, true, true, true}, "620"},
        {B::Correct, all, {false, false, false, false, false, true}, "6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredAnswerCode(c.button, c.filled, c.checked), QLatin1String(c.code)) << c.code;
}

TEST(SideTooLargeText, TheCountRightAlignedInSixPlaces)
{
    // The count is padded to six places, so 4096 is preceded by three spaces and 123456 fills the
    // field; the first argument picks Question or Answer.
    EXPECT_TRUE(SideTooLargeText(true, 4096)
                    .endsWith(QStringLiteral(
                        "or Answer. This Question contains a total of   4096 characters and needs to be shortened to fit within "
                        "the limit.")));
    EXPECT_TRUE(SideTooLargeText(false, 123456).contains(QStringLiteral("This Answer contains a total of 123456 characters")));
}

TEST(DeckLocation, ANumberFromOneToOneBeyondTheLastPair)
{
    // Surrounding spaces are trimmed, and the accepted range runs from 1 to one past the pair
    // count. Zero, numbers past that range, negatives, letters, an empty string and decimals give
    // no value.
    EXPECT_EQ(DeckLocation(QStringLiteral("1"), 10), 1);
    EXPECT_EQ(DeckLocation(QStringLiteral(" 11 "), 10), 11);
    for (const char* refused : {"0", "12", "-3", "x", "", "2.5"})
        EXPECT_FALSE(DeckLocation(QLatin1String(refused), 10)) << refused;
}

TEST(PlanCopy, WhereACopyOrMoveIsPastedAndWhatTheStudentsFilesAreTold)
{
    using C = TCopyChoice;
    // Go says whether to paste. Target, Source and InsertPosition are positions after any shift.
    // Copying pair 7 to location 2 puts the copy at 2, and the original, pushed down, becomes 8.
    // Moving pair 3 to the next position gives target 5 but insert position 4. Each case is run
    // against a 10-pair deck.
    const struct {
        bool moving;
        int source;
        C choice;
        int location;
        bool go;
        int target;
        int shiftedSource;
        int insertPosition;
    } cases[] = {
        {false, 3, C::NextPosition, 0, true, 4, 3, 4},
        {true, 3, C::NextPosition, 0, true, 5, 3, 4},
        {false, 3, C::EndOfDeck, 0, true, 11, 3, 11},
        {true, 3, C::EndOfDeck, 0, true, 11, 3, 10},
        {false, 3, C::DeckLocation, 1, true, 1, 4, 1},
        {true, 2, C::DeckLocation, 5, true, 6, 2, 5},
        {true, 7, C::DeckLocation, 2, true, 2, 8, 2},
        {false, 7, C::DeckLocation, 7, true, 7, 8, 7},
        {true, 4, C::DeckLocation, 11, false, 0, 0, 0},
        {false, 4, C::Cancel, 0, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const TCopyPlan plan = PlanCopy(c.moving, c.source, 10, c.choice, c.location);
        EXPECT_EQ(plan.Go, c.go) << c.source << "->" << c.location;
        EXPECT_TRUE(plan.Message.isEmpty());
        if (!c.go)
            continue;
        EXPECT_EQ(plan.Target, c.target) << c.source << "->" << c.location;
        EXPECT_EQ(plan.Source, c.shiftedSource) << c.source << "->" << c.location;
        EXPECT_EQ(plan.InsertPosition, c.insertPosition) << c.source << "->" << c.location;
    }
    for (const C choice : {C::NextPosition, C::EndOfDeck}) {
        // Moving the last pair to the next position or to the end is refused, with a message
        // saying it is already last.
        const TCopyPlan last = PlanCopy(true, 10, 10, choice, 0);
        EXPECT_FALSE(last.Go);
        EXPECT_EQ(last.Message, QStringLiteral("Pair 10 is already at the end of the study file."));
    }
    // When copying, location 11 of a 10-pair deck is refused with a message pointing to the end
    // button. When moving, the same location is refused with no message, as the table shows.
    const TCopyPlan atEnd = PlanCopy(false, 4, 10, C::DeckLocation, 11);
    EXPECT_FALSE(atEnd.Go);
    EXPECT_EQ(atEnd.Message,
        QStringLiteral("Please use the At End Of Deck button rather than the numbered deck location to copy a pair to the end of "
                       "the deck."));
}
