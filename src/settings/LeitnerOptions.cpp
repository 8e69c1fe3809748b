#include "settings/LeitnerOptions.h"

#include "deck/DateTime.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/SelectionPools.h"

#include <algorithm>

namespace {

// Pair numbers 1 .. PairCount that the arrays hold.
template <typename Visit> void ForEachPair(std::vector<int>& values, Visit visit)
{
    const size_t last = std::min(size_t(std::max(Deck().PairCount, 0)) + 1, values.size());
    for (size_t pair = 1; pair < last; ++pair)
        visit(values[pair]);
}

} // namespace

void LowerLeitnerBoxes(int count)
{
    TDeckSetUp& s = SetUp();
    s.LeitnerBoxes = count;
    s.HighLeitner = std::min(s.HighLeitner, count);
    ForEachPair(Deck().LeitnerBox, [count](int& box) { box = std::min(box, count); });
}

void PutAllPairsInBox(int box)
{
    ForEachPair(Deck().LeitnerBox, [box](int& pairBox) { pairBox = box; });
}

void MovePoolPairsToBoxOne()
{
    ForEachPair(Deck().LeitnerBox, [](int& box) {
        if (box == 0)
            box = 1;
    });
}

TPoolTransfer TransferFromPool(int wanted)
{
    TDeckSetUp& s = SetUp();
    TDeckSession& deck = Deck();
    // The pool is built as Leitner mode with the pool in use builds it, so the
    // transfer moves box 0 pairs whatever the mode chosen so far.
    const int mode = s.QAMode;
    const int range = s.RangeMode;
    const int useBin0 = deck.UseBin0;
    s.QAMode = qmLeitner;
    s.RangeMode = rmEntireFile;
    deck.UseBin0 = 1;
    BuildSelectionPools();
    s.QAMode = mode;
    s.RangeMode = range;
    deck.UseBin0 = useBin0;
    if (!DeckStillOpen())
        return {};
    const int inPool = Selection().UnlearnedPool.Count;
    TPoolTransfer transfer;
    transfer.Lowered = wanted > inPool;
    transfer.Moved = MovePoolToBoxOne(std::min(wanted, inPool));
    return transfer;
}

void ShiftDueDates(int days)
{
    ForEachPair(Deck().LastViewedDate, [days](int& date) {
        // A date that is no date is left as it is.
        if (YMDToDate(date).isValid())
            date = AddDaysYMD(date, days);
    });
}
