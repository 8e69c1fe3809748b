#pragma once

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "support/TestEnvironment.h"

// The test environment plus a fresh deck session, fresh deck and program settings and fresh
// run-wide variables of the deck store, with the program settings file under
// the temporary root.
class DeckTestEnvironment : public TestEnvironment {
public:
    DeckTestEnvironment()
    {
        ResetGlobals();
        ResetDeck();
        ResetSetUp();
        ResetProgramSettings();
        Globals().IniFile = path(QStringLiteral("QUORVANE.INI"));
        Globals().Today = 20260314;
    }
    ~DeckTestEnvironment()
    {
        ResetProgramSettings();
        ResetSetUp();
        ResetDeck();
        ResetGlobals();
    }
};
