/*
 * Holds the one deck session behind Deck(), replaces it with a fresh one for ResetDeck(), sizes
 * its per-pair arrays and clears the disabled mark of pairs 1 to PairCount.
 */
#include "deck/DeckSession.h"

#include "platform/Prompt.h"

#include <algorithm>

namespace {
TDeckSession& instance()
{
    static TDeckSession session;
    return session;
}
} // namespace

TDeckSession& Deck()
{
    return instance();
}

void ResetDeck()
{
    instance() = TDeckSession{};
}

void AllocatePairArrays(TDeckSession& deck)
{
    // A negative PairArraySize gives empty arrays rather than a huge size_t.
    const auto size = std::size_t(std::max(deck.PairArraySize, 0));
    for (std::vector<int> TDeckSession::*array : PairIntArrays)
        (deck.*array).assign(size, 0);
    deck.StatLines.assign(size, QByteArrayLiteral("Z"));
    deck.PairCategory.assign(size, QStringLiteral("0"));
}

void ReEnableDisabledPairs()
{
    TDeckSession& deck = Deck();
    // Pairs run from 1 to PairCount; capping at the array's size keeps a short PairStatus from
    // being overrun.
    const auto last = std::min(std::size_t(std::max(deck.PairCount, 0)) + 1, deck.PairStatus.size());
    for (std::size_t pair = 1; pair < last; ++pair)
        deck.PairStatus[pair] &= ~psDisabled;
    platform::showMessage(QStringLiteral("Priority List"), QStringLiteral("The disabled Questions have been re-enabled"));
    deck.PassExhausted = true;
    deck.TableViewStale = true;
}
