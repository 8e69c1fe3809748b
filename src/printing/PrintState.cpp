/*
 * Keeps one print state, made on first use; a reset assigns a fresh one.
 */
#include "printing/PrintState.h"

namespace {

TPrintState& Instance()
{
    static TPrintState state;
    return state;
}

} // namespace

TPrintState& PrintState()
{
    return Instance();
}

void ResetPrintState()
{
    Instance() = TPrintState{};
}
