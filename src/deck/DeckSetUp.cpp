#include "deck/DeckSetUp.h"

namespace {
TDeckSetUp& instance()
{
    static TDeckSetUp setUp;
    return setUp;
}
} // namespace

TDeckSetUp& SetUp()
{
    return instance();
}

void ResetSetUp()
{
    instance() = TDeckSetUp{};
}
