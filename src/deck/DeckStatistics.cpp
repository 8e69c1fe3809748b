/*
 * Tallies and clears the per-pair statistics held in the deck session from Deck(). Each loop and
 * each per-pair write is bounded by LastPair, so arrays of uneven length are never indexed past
 * their end. CountFileStatistics also refills Globals().CategoryNames with the deck's distinct
 * categories in first-seen order.
 */
#include "deck/DeckStatistics.h"

#include "deck/DeckSession.h"
#include "deck/DeckTypes.h"
#include "deck/Globals.h"

#include <QSet>

#include <algorithm>

namespace {

// The pairs 1..last whose entries every per-pair array holds.
int LastPair(const TDeckSession& deck)
{
    const auto held
        = std::min({deck.CorrectToday.size(), deck.IncorrectToday.size(), deck.CorrectSLC.size(), deck.IncorrectSLC.size(),
            deck.HistoryState.size(), deck.PairStatus.size(), deck.LeitnerBox.size(), deck.PairCategory.size()});
    // Index 0 is unused, so an array of size 6 holds pairs 1..5; with PairCount 8 and a shortest
    // array of size 6 the result is 5, and with any empty array it is 0.
    return held == 0 ? 0 : std::min(deck.PairCount, int(held) - 1);
}

bool HeldPair(const TDeckSession& deck, int pairNo)
{
    return pairNo >= 1 && pairNo <= LastPair(deck);
}

template <std::size_t N> void CountIn(std::array<int, N>& groups, int value)
{
    // Values outside 0..N-1 are skipped rather than counted.
    if (value >= 0 && std::size_t(value) < N)
        ++groups[std::size_t(value)];
}

using Counters = std::vector<int> TDeckSession::*;

void ClearPairCounters(int pairNo, Counters correct, Counters incorrect)
{
    TDeckSession& deck = Deck();
    if (!HeldPair(deck, pairNo))
        return;
    (deck.*correct)[std::size_t(pairNo)] = 0;
    (deck.*incorrect)[std::size_t(pairNo)] = 0;
}

} // namespace

TFileStatistics CountFileStatistics()
{
    const TDeckSession& deck = Deck();
    auto& names = Globals().CategoryNames;
    TFileStatistics stats;
    stats.Pairs = deck.PairCount;
    QSet<QString> seen;
    const int last = LastPair(deck);
    seen.reserve(64);
    for (int pairNo = 1; pairNo <= last; ++pairNo) {
        const auto n = std::size_t(pairNo);
        const QString& category = deck.PairCategory[n];
        // Category "0" is not counted as a category.
        if (category != u"0" && !seen.contains(category)) {
            seen.insert(category);
            // Categories past the end of CategoryNames are still counted, but their names are not
            // stored.
            if (std::size_t(stats.Categories) < names.size())
                names[std::size_t(stats.Categories)] = category;
            ++stats.Categories;
        }
        CountIn(stats.History, deck.HistoryState[n]);
        CountIn(stats.LeitnerBox, deck.LeitnerBox[n]);
        const int status = deck.PairStatus[n];
        // The whole status is compared, so a pair with any other status bit set counts as neither
        // disabled nor priority.
        if (status == (psPriority | psDisabled) || status == psDisabled)
            ++stats.Disabled;
        if (status == psPriority || status == (psPriority | psDisabled))
            ++stats.Priority;
        stats.CorrectToday += deck.CorrectToday[n];
        stats.IncorrectToday += deck.IncorrectToday[n];
        stats.CorrectSLC += deck.CorrectSLC[n];
        stats.IncorrectSLC += deck.IncorrectSLC[n];
    }
    // Names left over from an earlier count that had more categories are blanked.
    for (auto i = std::size_t(std::max(stats.Categories, 0)); i < names.size(); ++i)
        names[i].clear();
    return stats;
}

void ClearTodayStatistics()
{
    for (int pairNo = 1; pairNo <= LastPair(Deck()); ++pairNo)
        ClearPairToday(pairNo);
}

void ClearLongTermStatistics()
{
    for (int pairNo = 1; pairNo <= LastPair(Deck()); ++pairNo)
        ClearPairLongTerm(pairNo);
}

void ClearPairToday(int pairNo)
{
    ClearPairCounters(pairNo, &TDeckSession::CorrectToday, &TDeckSession::IncorrectToday);
}

void ClearPairLongTerm(int pairNo)
{
    ClearPairCounters(pairNo, &TDeckSession::CorrectSLC, &TDeckSession::IncorrectSLC);
}

void ClearPairModeSpecific(int pairNo)
{
    TDeckSession& deck = Deck();
    if (!HeldPair(deck, pairNo))
        return;
    // A reset pair goes to box 0 only when the deck uses bin 0, and otherwise to box 1.
    deck.LeitnerBox[std::size_t(pairNo)] = deck.UseBin0 == 1 ? 0 : 1;
    deck.HistoryState[std::size_t(pairNo)] = hsUnlearned;
    deck.PairStatus[std::size_t(pairNo)] = 0;
}
