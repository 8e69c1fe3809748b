/*
 * Drives the picker through whole passes over many seeds, orders and range modes, and checks what
 * each pass yields. PickerPasses builds one 40-pair deck with mixed boxes, categories, view times
 * and disabled pairs. It picks several passes' worth, cuts the picks into pass-sized slices and
 * compares each slice with the expected eligible set. PickerSides follows the picker's PassMark
 * array from pick to pick to find when a side of the deck is recycled, and compares per-pair pick
 * rates with the frequency settings. Every run calls MakeDeck first, then sets order, seed and
 * SetUp fields, because MakeDeck resets the session and settings.
 */
#include "PickerFixture.h"
#include "deck/AnswerRecording.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

// Passes over many seeds in every order: each eligible pair once per pass,
// never twice in a row, and nothing else.

namespace {

// The three orders map onto two SetUp flags in SetOrder.
enum class Order { Numerical, Reverse, Random };

const char* OrderName(Order order)
{
    // Used only in trace and failure messages.
    return order == Order::Numerical ? "numerical" : order == Order::Reverse ? "reverse" : "random";
}

// Random clears Numerical; Reverse sets both flags, so reverse runs as a variant of numerical
// order.
void SetOrder(Order order)
{
    ::SetUp().Numerical = order == Order::Random ? 0 : 1;
    ::SetUp().Reverse = order == Order::Reverse ? 1 : 0;
}

// 40 pairs; 7, 13 and 30 disabled, 13 also on the priority list; categories
// "A" on the odd pairs, none on the even ones; boxes cycle 1-5.
struct RangeCase {
    // Shown in SCOPED_TRACE so a failure names its range.
    const char* name;
    // Stored into SetUp().RangeMode by MakeStudyDeck.
    int rangeMode;
    // The exact set every pass must cover, built by hand from the deck layout described above.
    std::set<int> eligible;
};

// Takes the set by value so the caller's set stays unchanged; removing a number not in the set
// does nothing.
std::set<int> Without(std::set<int> pairs, std::initializer_list<int> removed)
{
    for (int n : removed)
        pairs.erase(n);
    return pairs;
}

// Inclusive at both ends; from greater than to gives an empty set.
std::set<int> Span(int from, int to)
{
    std::set<int> pairs;
    for (int n = from; n <= to; ++n)
        pairs.insert(n);
    return pairs;
}

std::vector<RangeCase> RangeCases()
{
    std::set<int> odd;
    std::set<int> boxesTwoToThree;
    for (int n = 1; n <= 40; ++n) {
        if (n % 2 == 1)
            odd.insert(n);
        // Same box formula as MakeStudyDeck: n = 7 gives 6 % 5 + 1 = 2 and n = 8 gives 3, so boxes
        // 2-3 hold the pairs with n % 5 equal to 2 or 3.
        if ((n - 1) % 5 + 1 >= 2 && (n - 1) % 5 + 1 <= 3)
            boxesTwoToThree.insert(n);
    }
    // The category case removes only 7 and 13, since 30 is even and never in the odd set.
    return {
        {"entire file", rmEntireFile, Without(Span(1, 40), {7, 13, 30})},
        {"pair range 5-34", rmPairRange, Without(Span(5, 34), {7, 13, 30})},
        {"category A", rmCategories, Without(odd, {7, 13})},
        {"boxes 2-3", rmLeitnerBoxes, Without(boxesTwoToThree, {7, 13, 30})},
    };
}

class PickerPasses : public PickerFixture {
protected:
    // Dates and times are spread so Leitner keys rarely tie. For n = 1: date 20260302, time (8 +
    // 1) * 10000 + 7 * 100 + 13 = 90713.
    void MakeStudyDeck(int mode, int rangeMode)
    {
        MakeDeck(40);
        TDeckSession& d = Deck();
        for (int n = 1; n <= 40; ++n) {
            d.LeitnerBox[size_t(n)] = (n - 1) % 5 + 1;
            d.PairCategory[size_t(n)] = n % 2 == 1 ? QStringLiteral("A") : QStringLiteral("0");
            d.LastViewedDate[size_t(n)] = 20260301 + n % 9;
            d.LastViewedTime[size_t(n)] = (8 + n % 10) * 10000 + (n * 7) % 60 * 100 + (n * 13) % 60;
        }
        // Pair 13 carries the priority flag as well, so it checks that being disabled outweighs
        // being on the priority list.
        d.PairStatus[7] = psDisabled;
        d.PairStatus[13] = psDisabled | psPriority;
        d.PairStatus[30] = psDisabled;
        // Matters only for rmCategories; even pairs get "0" and so fall outside it.
        d.SelectedCategories = {QStringLiteral("A")};
        ::SetUp().QAMode = mode;
        ::SetUp().RangeMode = rangeMode;
        ::SetUp().LowRange = 5;
        ::SetUp().HighRange = 34;
        ::SetUp().LowLeitner = 2;
        ::SetUp().HighLeitner = 3;
        ::SetUp().LeitnerAskBeforeDue = 1;
        ::SetUp().PromoMessage = 2;
    }

    // Records a verdict as the answer window does, wrong about one time in three.
    void Answer(int turn)
    {
        // Turns 1, 4, 7 and so on are wrong. The pass mark is set to missed before
        // RecordWrongAnswer runs.
        if (turn % 3 == 1) {
            Deck().PassMark[size_t(Deck().CurrentPairNo)] = pmMissed;
            RecordWrongAnswer();
        } else {
            RecordCorrectAnswer();
        }
    }

    // The pair Leitner order puts first (or last) among the given pairs, or
    // among those of them not yet asked in this pass.
    static int LeitnerEnd(const std::set<int>& pairs, bool last, bool unaskedOnly)
    {
        // Reads the live deck, so the result reflects any box or view-time changes made by earlier
        // answers.
        const TDeckSession& d = Deck();
        // Tuples compare field by field: lowest box first, then earliest date, then earliest time;
        // the pair number settles any tie.
        std::vector<std::tuple<int, int, int, int>> keys;
        for (int n : pairs) {
            if (!unaskedOnly || d.PassMark[size_t(n)] == pmNotAsked)
                keys.emplace_back(d.LeitnerBox[size_t(n)], d.LastViewedDate[size_t(n)], d.LastViewedTime[size_t(n)], n);
        }
        const auto& end = last ? *std::max_element(keys.begin(), keys.end()) : *std::min_element(keys.begin(), keys.end());
        return std::get<3>(end);
    }
};

TEST_F(PickerPasses, EqualModeAsksEveryEligiblePairOncePerPassInEveryOrderAndRange)
{
    // Four ranges, three orders and six seeds give 72 runs, each on a freshly built deck.
    for (const RangeCase& range : RangeCases()) {
        for (Order order : {Order::Numerical, Order::Reverse, Order::Random}) {
            for (unsigned seed = 1; seed <= 6; ++seed) {
                MakeStudyDeck(qmEqual, range.rangeMode);
                SetOrder(order);
                Seed(seed);
                const auto size = range.eligible.size();
                std::vector<int> picked;
                // Five passes' worth of picks, each answered as the study window would.
                for (size_t i = 0; i < size * 5; ++i) {
                    picked.push_back(Pick());
                    Answer(int(i));
                }
                SCOPED_TRACE(std::string(range.name) + ", " + OrderName(order) + ", seed " + std::to_string(seed));
                for (size_t pass = 0; pass < 5; ++pass) {
                    // The slices assume every pass has exactly size picks. A pass that repeats or
                    // skips a pair shifts every later slice, so later passes fail too.
                    const std::vector<int> slice(picked.begin() + long(pass * size), picked.begin() + long((pass + 1) * size));
                    EXPECT_EQ(std::set<int>(slice.begin(), slice.end()), range.eligible) << "pass " << pass;
                    // Random order is checked only for set equality.
                    if (order == Order::Numerical) {
                        EXPECT_TRUE(std::is_sorted(slice.begin(), slice.end()));
                    } else if (order == Order::Reverse) {
                        EXPECT_TRUE(std::is_sorted(slice.rbegin(), slice.rend()));
                    }
                }
                // Spans the pass boundaries, so the last pick of one pass may not equal the first
                // pick of the next.
                EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
            }
        }
    }
}

TEST_F(PickerPasses, LeitnerModeAsksInBoxDateTimeOrderOncePerPass)
{
    for (const RangeCase& range : RangeCases()) {
        for (Order order : {Order::Numerical, Order::Reverse, Order::Random}) {
            for (unsigned seed = 1; seed <= 6; ++seed) {
                MakeStudyDeck(qmLeitner, range.rangeMode);
                SetOrder(order);
                Seed(seed);
                SCOPED_TRACE(std::string(range.name) + ", " + OrderName(order) + ", seed " + std::to_string(seed));
                // Answers move pairs between boxes and so out of a box range:
                // with that range the pairs are only looked at.
                const bool answering = range.rangeMode != rmLeitnerBoxes;
                const auto size = range.eligible.size();
                std::vector<int> picked;
                for (size_t i = 0; i < size * 4; ++i) {
                    // True on the first pick of each pass, since each pass has exactly size picks.
                    const bool passStart = i % size == 0;
                    const bool ordered = order != Order::Random;
                    std::optional<int> expected;
                    // Mid-pass, the expectation is taken before the pick, while the chosen pair is
                    // still unasked. At a pass start every mark is still set beforehand, so that
                    // expectation is taken after the pick, over all eligible pairs.
                    if (ordered && !passStart)
                        expected = LeitnerEnd(range.eligible, order == Order::Reverse, true);
                    picked.push_back(Pick());
                    // A pass starts with the most urgent pair, "Reverse" notwithstanding.
                    if (ordered && passStart)
                        expected = LeitnerEnd(range.eligible, false, false);
                    if (expected) {
                        EXPECT_EQ(picked.back(), *expected) << "pick " << i;
                    }
                    if (answering)
                        Answer(int(i));
                }
                for (size_t pass = 0; pass < 4; ++pass) {
                    const std::set<int> slice(picked.begin() + long(pass * size), picked.begin() + long((pass + 1) * size));
                    EXPECT_EQ(slice, range.eligible) << "pass " << pass;
                }
                for (int n : picked) {
                    // Disabled pairs (7, 13, 30) have a status of at least psDisabled, so this
                    // rejects any of them being picked.
                    EXPECT_LT(Deck().PairStatus[size_t(n)], psDisabled) << n;
                }
                EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
            }
        }
    }
}

TEST_F(PickerPasses, UnscoredModesPickLikeEqualMode)
{
    // Browse and fast-timed modes, plus the mode values 0 and 9, are all expected to behave like
    // equal mode. The pair range 5-34 less 7, 13 and 30 leaves 27 pairs, so two passes make 54
    // picks.
    for (int mode : {int(qmBrowse), int(qmFastTimed), 0, 9}) {
        MakeStudyDeck(mode, rmPairRange);
        SetOrder(Order::Random);
        Seed(5);
        const auto size = RangeCases()[1].eligible.size();
        const std::vector<int> picked = Picks(int(size * 2));
        EXPECT_EQ(std::set<int>(picked.begin(), picked.begin() + long(size)), RangeCases()[1].eligible) << mode;
        EXPECT_EQ(std::set<int>(picked.begin() + long(size), picked.end()), RangeCases()[1].eligible) << mode;
        EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end()) << mode;
    }
}

// Modes 2-4: a pair comes again within its side only after the whole side has
// come (or a new pass began), only eligible pairs come, never one twice in a
// row, and each side's share of the draws follows the threshold.
class PickerSides : public PickerFixture {
protected:
    // Shared by the share checks (count) and the back-to-back check (picked).
    struct Run {
        std::map<int, int> count; // picks per pair
        std::vector<int> picked;
    };

    // Copies PassMark before each pick and compares it with the array afterwards. A pair going
    // from marked back to pmNotAsked means its side was recycled. A marked total of at most one
    // after the pick means a whole new pass began, with only the picked pair marked.
    Run RunAndCheck(int picks, const std::map<int, std::set<int>>& sides, const std::function<int(int)>& sideOf)
    {
        Run run;
        std::map<int, std::set<int>> seen;
        for (int i = 0; i < picks; ++i) {
            const std::vector<int> before = Deck().PassMark;
            const int n = Pick();
            const std::vector<int>& after = Deck().PassMark;
            int marked = 0;
            std::set<int> recycled;
            for (int q = 1; q <= Deck().PairCount; ++q) {
                marked += after[size_t(q)] != pmNotAsked;
                if (before[size_t(q)] != pmNotAsked && after[size_t(q)] == pmNotAsked)
                    recycled.insert(sideOf(q));
            }
            for (int side : recycled) {
                // A side whose last pair was just taken rolls over in the same pick.
                std::set<int> cycle = seen[side];
                if (sideOf(n) == side)
                    cycle.insert(n);
                const bool complete = std::includes(cycle.begin(), cycle.end(), sides.at(side).begin(), sides.at(side).end());
                // A recycle at the start of a new pass is allowed even if the side was not spent.
                EXPECT_TRUE(complete || marked <= 1) << "side " << side << " recycled before it was spent, pick " << i;
                seen[side].clear();
            }
            if (marked <= 1) // a new pass
                seen.clear();
            EXPECT_TRUE(sides.count(sideOf(n)) && sides.at(sideOf(n)).count(n)) << "pair " << n << " is not eligible";
            // Stops at the first ineligible pick, because sides.at would throw for an unknown
            // side.
            if (!sides.count(sideOf(n)))
                return run;
            std::set<int>& mine = seen[sideOf(n)];
            // A repeat within a side is allowed only once the whole side has been seen; the side's
            // cycle then starts again.
            if (mine.count(n)) {
                EXPECT_TRUE(std::includes(mine.begin(), mine.end(), sides.at(sideOf(n)).begin(), sides.at(sideOf(n)).end()))
                    << "pair " << n << " came again before its side was spent, pick " << i;
                mine.clear();
            }
            mine.insert(n);
            ++run.count[n];
            if (!run.picked.empty()) {
                EXPECT_NE(run.picked.back(), n) << "pick " << i;
            }
            run.picked.push_back(n);
        }
        return run;
    }

    // Pairs never picked count as zero. Using per-pair means makes the ratio independent of side
    // sizes.
    static double MeanCount(const Run& run, const std::set<int>& pairs)
    {
        double total = 0;
        for (int n : pairs)
            total += run.count.count(n) ? run.count.at(n) : 0;
        return total / double(pairs.size());
    }
};

TEST_F(PickerSides, PriorityListSharesFollowTheFrequency)
{
    struct Case {
        int frequency;
        double ratio; // picks of a priority pair per pick of another pair
    };
    // Frequency f should give f / (100 - f) picks of a priority pair per other pick: 80 / 20 = 4
    // and 20 / 80 = 0.25. The tolerance is a quarter of the ratio.
    for (const Case& c : {Case{50, 1.0}, Case{80, 4.0}, Case{20, 0.25}}) {
        for (Order order : {Order::Random, Order::Numerical, Order::Reverse}) {
            for (unsigned seed = 1; seed <= 3; ++seed) {
                MakeDeck(44);
                Seed(seed);
                SetOrder(order);
                ::SetUp().QAMode = qmPriorityList;
                ::SetUp().Frequency = c.frequency;
                std::map<int, std::set<int>> sides;
                for (int n = 1; n <= 44; ++n) {
                    // Pairs 4, 8, ..., 44 are on the priority list, 11 in all.
                    if (n % 4 == 0)
                        Deck().PairStatus[size_t(n)] = psPriority;
                    if (n == 41 || n == 42) // disabled pairs of both sides
                        Deck().PairStatus[size_t(n)] |= psDisabled;
                    else
                        sides[n % 4 == 0 ? 0 : 1].insert(n);
                }
                SCOPED_TRACE(std::string("frequency ") + std::to_string(c.frequency) + ", " + OrderName(order) + ", seed "
                    + std::to_string(seed));
                // 3000 picks keep the measured ratio within tolerance across seeds.
                const Run run = RunAndCheck(3000, sides, [](int n) { return n % 4 == 0 ? 0 : 1; });
                const double ratio = MeanCount(run, sides[0]) / MeanCount(run, sides[1]);
                EXPECT_NEAR(ratio, c.ratio, c.ratio * 0.25);
            }
        }
    }
}

TEST_F(PickerSides, RangeModeSharesFollowTheFrequency)
{
    for (Order order : {Order::Random, Order::Numerical}) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            MakeDeck(40);
            Seed(seed);
            SetOrder(order);
            ::SetUp().QAMode = qmRange;
            ::SetUp().RangeMode = rmPairRange;
            ::SetUp().LowRange = 11;
            ::SetUp().HighRange = 20;
            ::SetUp().Frequency = 75;
            Deck().PairStatus[15] = psDisabled;
            Deck().PairStatus[35] = psDisabled;
            std::map<int, std::set<int>> sides;
            // Side 0 is pairs 11-20 less 15, which is 9 pairs; side 1 is the other 29 enabled
            // pairs. A frequency of 75 gives 75 / 25 = 3.
            const auto sideOf = [](int n) { return n >= 11 && n <= 20 ? 0 : 1; };
            for (int n = 1; n <= 40; ++n) {
                if (n != 15 && n != 35)
                    sides[sideOf(n)].insert(n);
            }
            SCOPED_TRACE(std::string(OrderName(order)) + ", seed " + std::to_string(seed));
            const Run run = RunAndCheck(3000, sides, sideOf);
            EXPECT_NEAR(MeanCount(run, sides[0]) / MeanCount(run, sides[1]), 3.0, 0.75);
        }
    }
}

TEST_F(PickerSides, HistoryLevelsFollowTheirFrequencies)
{
    for (Order order : {Order::Random, Order::Numerical}) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            MakeDeck(30);
            Seed(seed);
            SetOrder(order);
            ::SetUp().QAMode = qmHistory;
            ::SetUp().UnFrequency = 60;
            ::SetUp().ShortFrequency = 30;
            ::SetUp().LongFrequency = 10;
            std::map<int, std::set<int>> sides;
            for (int n = 1; n <= 30; ++n) {
                // Levels 0, 1 and 2 go by n % 3.
                Deck().HistoryState[size_t(n)] = n % 3;
                if (n == 29)
                    Deck().HistoryState[size_t(n)] = 7; // a damaged level: never asked
                else
                    sides[n % 3].insert(n);
            }
            SCOPED_TRACE(std::string(OrderName(order)) + ", seed " + std::to_string(seed));
            // Pair 29 maps to side 9, which is not in sides, so picking it fails the eligibility
            // check.
            const Run run = RunAndCheck(4000, sides, [](int n) { return n == 29 ? 9 : n % 3; });
            // 60 against 10 gives 6 and 30 against 10 gives 3, each with a 25% tolerance.
            EXPECT_NEAR(MeanCount(run, sides[0]) / MeanCount(run, sides[2]), 6.0, 1.5);
            EXPECT_NEAR(MeanCount(run, sides[1]) / MeanCount(run, sides[2]), 3.0, 0.75);
        }
    }
}

TEST_F(PickerSides, HistoryDrawsAtTheBandEdges)
{
    // Six pairs in each level with 80, 10, 10: T1 = 80, T2 = 10.
    struct Case {
        Order order;
        int draw;
        int level;
    };
    // A draw of exactly 80 lands in level 0 under random order but in level 1 under numerical
    // order. A draw of 90 (T1 + T2) lands in level 2 under both orders.
    const Case cases[] = {
        {Order::Random, 80, 0},
        {Order::Numerical, 80, 1},
        {Order::Random, 90, 2},
        {Order::Numerical, 90, 2},
        {Order::Random, 85, 1},
        {Order::Numerical, 79, 0},
    };
    for (const Case& c : cases) {
        MakeDeck(18);
        SetOrder(c.order);
        ::SetUp().QAMode = qmHistory;
        for (int n = 1; n <= 18; ++n)
            Deck().HistoryState[size_t(n)] = (n - 1) / 6;
        // The pools are built after a first pick, so the thresholds exist before the draw is
        // overridden.
        Pick(); // starts the pass
        BuildSelectionPools();
        ASSERT_DOUBLE_EQ(Selection().UnlearnedThreshold, 80.0);
        ASSERT_DOUBLE_EQ(Selection().ShortTermThreshold, 10.0);
        // A kept draw: the side that was just recycled down to one pair.
        Selection().SideDraw = c.draw;
        Selection().SingleAfterRollover = true;
        const int n = Pick();
        // The level is read back from the pair number using the layout set above.
        EXPECT_EQ((n - 1) / 6, c.level) << OrderName(c.order) << " draw " << c.draw;
    }
}

} // namespace
