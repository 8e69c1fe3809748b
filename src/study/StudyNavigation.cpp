/*
 * Moves through the deck's pairs for the study windows: pass marks after a numerical go-to, the
 * next unanswered pair, stepping through a test, the next pair in timed mode, and the order of
 * hints. Every pass-mark change goes through markPairs, which clips its range to the deck.
 */
#include "study/StudyNavigation.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Random.h"
#include "deck/SelectionPools.h"

#include <algorithm>

namespace {

// Marks the pairs first..last, kept inside the deck whatever the numbers say.
void markPairs(int first, int last, int mark)
{
    TDeckSession& deck = Deck();
    first = std::max(first, 1);
    // Pair 0 is not a pair; the cap is the smaller of the pair count and the marks array's last
    // index.
    last = std::min({last, deck.PairCount, int(deck.PassMark.size()) - 1});
    for (int n = first; n <= last; ++n)
        deck.PassMark[size_t(n)] = mark;
}

} // namespace

void GoToPassMarks(int from, int to)
{
    const TDeckSetUp& s = SetUp();
    // Only a numerical go-to in mode 1 sets marks; going to the saved go-back pair, or to the same
    // pair, changes nothing.
    if (s.GoToMode != 1 || s.Numerical != 1 || to == Selection().GoBackPairNo || from == to)
        return;
    const bool reverse = s.Reverse == 1;
    // Forward without reverse marks 1..to asked (3 to 7 marks 1 to 7); in reverse order from..to-1
    // become not asked. Backward without reverse unmarks to+1..from (7 to 3 unmarks 4 to 7); in
    // reverse it marks to..from asked.
    if (from < to) {
        if (reverse)
            markPairs(from, to - 1, pmNotAsked);
        else
            markPairs(1, to, pmAsked);
    } else {
        if (reverse)
            markPairs(to, from, pmAsked);
        else
            markPairs(to + 1, from, pmNotAsked);
    }
}

int NextUnansweredPair(int current, int count, const std::function<bool(int)>& unanswered)
{
    // Searches after current to the end, then wraps to the start; a current at or past count
    // starts at 1. Returns current when no other pair is unanswered, whether or not current is.
    for (int n = current >= count ? 1 : current + 1; n <= count; ++n)
        if (n != current && unanswered(n))
            return n;
    if (current != 1)
        for (int n = 1; n < current; ++n)
            if (unanswered(n))
                return n;
    return current;
}

void TestForward()
{
    TDeckSession& deck = Deck();
    // Past the last pair the test starts over: every mark cleared, then pair 1 marked asked.
    if (deck.CurrentPairNo >= deck.PairCount) {
        deck.CurrentPairNo = 1;
        markPairs(1, deck.PairCount, pmNotAsked);
        markPairs(1, 1, pmAsked);
        return;
    }
    ++deck.CurrentPairNo;
    markPairs(deck.CurrentPairNo, deck.CurrentPairNo, pmAsked);
}

void TestBack()
{
    TDeckSession& deck = Deck();
    // Going back wraps from pair 1 to the last and changes no marks.
    deck.CurrentPairNo = deck.CurrentPairNo <= 1 ? deck.PairCount : deck.CurrentPairNo - 1;
}

int FastTimedNextPair(int current, int count, bool randomize)
{
    // A deck of zero or one pair always gives 1.
    if (count <= 1)
        return 1;
    if (!randomize)
        return current >= count ? 1 : current + 1;
    int next = current;
    // Draws until a different pair comes up, so the same pair never shows twice in a row.
    while (next == current)
        next = RandomBelow(count, 0) + 1;
    return next;
}

THintStep NextHintStep(int hintIndex, bool hint2HasText, bool hint3HasText)
{
    const QString more = QStringLiteral("There are more Hints");
    const QString last = QStringLiteral("This is the last Hint");
    switch (hintIndex) {
    // Index 0 always leads to hint 1 and index 1 to hint 2, whose message depends on whether the
    // next hint has text; index 2 or more gives hint 3 as the last.
    case 0: return hint2HasText ? THintStep{1, more, 1, false} : THintStep{1, last, 0, true};
    case 1: return hint3HasText ? THintStep{2, more, 2, false} : THintStep{2, last, 0, true};
    default: return THintStep{3, last, 0, true};
    }
}
