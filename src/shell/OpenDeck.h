#pragma once

#include <QString>

// The open deck's session variables that the main window's frame reads and
// sets. They belong to the deck store's session, which the opening and closing
// of a deck come with; until then they are held here under the same names.
enum TCompiledKind : int { ckSource = 0, ckTest = 1, ckStudy = 2 };

struct TOpenDeck {
    QString SourceFile;
    QString IntroFile;      // SourceFile with its last three characters replaced by "int"
    int CompiledKind = ckSource;
    int AutoPilot = 0;      // per-deck setting
    bool DeckOpen = false;
    bool NewlyOpened = false;
    bool LoadingDeck = false;
    bool DeckChanged = false;
};

TOpenDeck& OpenDeck();
void ResetOpenDeck();
