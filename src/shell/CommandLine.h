#pragma once

#include <QStringList>

// Sets the switch flags in Globals() for every argument that equals "/D", "/H",
// "/N", "/P" or "/G" without regard to case; the other flags are cleared.
void ReadSwitches(const QStringList& arguments);

// The arguments after the program's name that the start-up check takes for
// decks: not exactly "/D", "/H", "/N" or "/P", and naming an existing file.
QStringList DeckArguments(const QStringList& arguments);
