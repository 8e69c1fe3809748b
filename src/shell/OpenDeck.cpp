/*
 * One process-wide open-deck record; resetting sets every field back to its default.
 */
#include "shell/OpenDeck.h"

namespace {
TOpenDeck& instance()
{
    static TOpenDeck deck;
    return deck;
}
} // namespace

TOpenDeck& OpenDeck()
{
    return instance();
}

void ResetOpenDeck()
{
    instance() = TOpenDeck{};
}
