#pragma once

#include <QString>

// Reading and writing the program settings (ProgramSettings()) in the program
// settings file Globals().IniFile.

// Reads every key in a fixed order; an absent or unusable integer or text key
// gets its default, written back at once. With a single monitor a negative
// window position becomes 0. The deck code page read becomes the system code page.
void ReadProgramSettings(bool singleMonitor);

// What closing the main window writes: its place, its font, the start-up tips,
// the image set, the skin, the custom colours and the warning switches.
void WriteClosingSettings();

// Style text of the main window's font: bold 1, italic 2, underline 4, strike-out 8.
int ParseFontStyle(const QString& text);
QString FormatFontStyle(int bits);
