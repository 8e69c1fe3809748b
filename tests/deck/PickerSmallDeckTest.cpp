#include "PickerFixture.h"

#include <gtest/gtest.h>

// Small decks whose picks follow from the rules alone: every draw comes from a
// generator that always gives the same number, so the side draw D is fixed.

namespace {

using platform::MsgAnswer;

// Every draw the same: RandomBelow(100) + 1 gives the draw asked for, and a
// draw from a small pool its first entry.
class FixedDraw final : public platform::RandomSource {
public:
    explicit FixedDraw(int draw)
        : m_value((draw - 0.5) / 99.999)
    {
    }
    void reseed() override { }
    double uniform() override { return m_value; }

private:
    double m_value;
};

class PickerSmallDecks : public PickerFixture {
protected:
    // Draws of D from now on.
    void Draw(int draw)
    {
        m_draw = std::make_unique<FixedDraw>(draw);
        platform::setRandomSource(m_draw.get());
        Globals().ReseedRandom = 1;
    }

    void History(int un, int shortTerm, int longTerm, std::initializer_list<int> states)
    {
        MakeDeck(int(states.size()));
        ::SetUp().QAMode = qmHistory;
        ::SetUp().UnFrequency = un;
        ::SetUp().ShortFrequency = shortTerm;
        ::SetUp().LongFrequency = longTerm;
        int n = 1;
        for (int state : states)
            Deck().HistoryState[size_t(n++)] = state;
    }

    // Mode 2: the pairs given are on the priority list.
    void Priority(int pairs, int frequency, std::initializer_list<int> priority)
    {
        MakeDeck(pairs);
        ::SetUp().QAMode = qmPriorityList;
        ::SetUp().Frequency = frequency;
        for (int n : priority)
            Deck().PairStatus[size_t(n)] = psPriority;
    }

    void Numerical(bool numerical) { ::SetUp().Numerical = numerical ? 1 : 0; }

private:
    std::unique_ptr<FixedDraw> m_draw;
};

TEST_F(PickerSmallDecks, HistoryNewPassTakesTheShortTermLevelFromDrawT1On)
{
    // Two pairs per level with 80, 10, 10: T1 = 80, T2 = 10.
    const struct {
        int draw;
        int pair;
    } cases[] = {{79, 1}, {80, 3}, {89, 3}, {90, 5}};
    for (const auto& c : cases) {
        History(80, 10, 10, {0, 0, 1, 1, 2, 2});
        Numerical(true);
        Draw(c.draw);
        EXPECT_EQ(Pick(), c.pair) << "draw " << c.draw;
        EXPECT_DOUBLE_EQ(Selection().UnlearnedThreshold, 80.0);
    }
}

TEST_F(PickerSmallDecks, WithFrequencyZeroAOnePassRunEndsWhenTheOtherSideIsSpent)
{
    // The priority pairs 1 and 2 are never asked; the pass ends after 3 and 4.
    Priority(4, 0, {1, 2});
    Numerical(true);
    ::SetUp().OnePass = 1;
    Draw(50);
    PickerHooks().CloseDeck = [] {};
    EXPECT_EQ(Picks(2), (std::vector<int>{3, 4}));
    prompt.expectMessage(QStringLiteral("Continuation"), MsgAnswer::No, QStringLiteral("That completes this run-through of "));
    PickNextPair();
    EXPECT_FALSE(Deck().DeckOpen);
}

TEST_F(PickerSmallDecks, ASideOfOnePairIsRecycledAndNeverAskedTwiceInARow)
{
    // One priority pair among four, "Frequency" 50: threshold 25, so D = 10 asks for the priority side.
    struct Case {
        const char* name;
        bool numerical;
        std::vector<int> picks;
    };
    const Case cases[] = {
        // New pass: the side of one pair is recycled at once, so its pair stays unasked;
        // then it gives way to the other side rather than come twice in a row, comes
        // again (the side rolls over), and gives way once more.
        {"random", false, {1, 2, 1, 3}},
        // In numerical order the side's first pair comes while the draw asks for the side.
        {"numerical", true, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Priority(4, 50, {1});
        Numerical(c.numerical);
        Draw(10);
        EXPECT_EQ(Pick(), c.picks[0]) << c.name;
        EXPECT_EQ(Deck().PassMark[1], pmNotAsked) << c.name;
        EXPECT_DOUBLE_EQ(Selection().FirstPoolThreshold, 25.0);
        EXPECT_EQ(Picks(3), std::vector<int>(c.picks.begin() + 1, c.picks.end())) << c.name;
    }
}

TEST_F(PickerSmallDecks, ALevelOfOnePairGivesWayUnlessItHoldsTheWholeShare)
{
    struct Case {
        const char* name;
        int un, shortTerm, longTerm;
        std::initializer_list<int> states;
        std::vector<int> picks;
    };
    const Case cases[] = {
        // The lone short-term pair with the whole share comes again and again;
        // with less it gives way to the long-term level.
        {"short-term 100", 0, 100, 0, {1, 2}, {1, 1, 1}},
        {"short-term 90", 0, 90, 10, {1, 2}, {1, 2, 1}},
        // A lone unlearned pair just asked gives way to the short-term level.
        {"unlearned 90", 90, 10, 0, {0, 1}, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        History(c.un, c.shortTerm, c.longTerm, c.states);
        Numerical(false);
        Draw(50);
        EXPECT_EQ(Picks(3), c.picks) << c.name;
    }
}

} // namespace
