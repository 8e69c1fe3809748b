/*
 * A single function-local static instance; ResetGlobals assigns a fresh one.
 */
#include "deck/Globals.h"

namespace {
TGlobals& instance()
{
    static TGlobals globals;
    return globals;
}
} // namespace

TGlobals& Globals()
{
    return instance();
}

void ResetGlobals()
{
    instance() = TGlobals{};
}
