#pragma once

#include <QPixmap>

#include <optional>

class QWidget;

// The look every window takes from the program settings: the skin and the
// main window's font.

// Applies the skin named by "MainSkin" to the whole program: a skin is a style
// sheet of ours, and "None", a missing or an unreadable one means no skin.
void ApplyProgramSkin();

// Gives the window the main window's font from "WFontName", "WFontSize",
// "WFontStyle" and "WFontColor"; returns the colour value when the setting
// holds one (a Windows colour value: red in the lowest byte).
std::optional<int> TakeMainFontFromSettings(QWidget& window);

// The program's picture for its small windows: a study card with a "Q".
QPixmap ProgramPicture(int size);
