#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QStyle>

#include <functional>
#include <optional>

class QWidget;

// The look every window takes from the program settings: the skin and the
// main window's font.

// Applies the skin named by "MainSkin" to the whole program: a skin is a style
// sheet of ours, and "None", a missing or an unreadable one means no skin.
void ApplyProgramSkin();

// The colour of the skin in use: the background its style sheet gives the
// program's windows; none while no skin is in use.
std::optional<QColor> ProgramSkinColor();
// Gives the control the skin's colour as its face, or without a skin the
// button face of the style in use.
void TakeSkinColor(QWidget& control);

// Gives the window the main window's font from "WFontName", "WFontSize",
// "WFontStyle" and "WFontColor"; returns the colour value when the setting
// holds one (a Windows colour value: red in the lowest byte).
std::optional<int> TakeMainFontFromSettings(QWidget& window);

// The program's picture for its small windows: a study card with a "Q".
QPixmap ProgramPicture(int size);

// An icon made the first time it is drawn or measured, not when the window
// holding it is built: a window that is never shown never reads its icons.
QIcon LazyIcon(std::function<QIcon()> make);

// The style's standard icon, read once per run and only when first drawn:
// reading one decodes each of its sizes. Made without a widget, it is the
// application style's whatever style sheet a window has.
QIcon StandardIcon(QStyle::StandardPixmap which);

// Makes the application style one that reads the tool and menu bars'
// overflow icon only when it is first drawn: a menu bar asks for it when it is
// made, and reading it sets up picture decoding before the main window shows.
// Everything else comes from the style in use as before.
void InstallProgramStyle();

// How long the pointer rests on any control of the program before its hint
// shows.
void SetHintPause(int ms);
