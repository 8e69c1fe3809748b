#pragma once

#include "deck/Globals.h"
#include "support/TestEnvironment.h"

// The test environment plus fresh run-wide variables of the deck store, with
// the program settings file under the temporary root.
class DeckTestEnvironment : public TestEnvironment {
public:
    DeckTestEnvironment()
    {
        ResetGlobals();
        Globals().IniFile = path(QStringLiteral("QUORVANE.INI"));
        Globals().Today = 20260314;
    }
    ~DeckTestEnvironment() { ResetGlobals(); }
};
