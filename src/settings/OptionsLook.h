#pragma once

#include "deck/DeckSetUp.h"

// The default fonts the options dialog changes at once: text styles 0, 1
// and 2 of the deck's style sheet with the settings that keep them.

// The font of a text style of the deck's style sheet.
TFontSpec TextStyleFont(int styleNo);

// The question (1) or answer (2) default font becomes the chosen one, kept
// in "QFontName".."QFontColor" or "AFontName".."AFontColor". Every further
// style (3 and up) drawn in the old font's name takes the new name, and its
// size, style and colour each where they were the old font's, so that text
// formatted from the default font follows it.
void ApplyDefaultFont(int styleNo, const TFontSpec& chosen);

// Text style 0 and the main window's font ("WFontName".."WFontColor").
void ApplyMenuFont(const TFontSpec& chosen);
