#pragma once

#include <QPoint>
#include <QSize>

// The editor's keys of the program settings file: the window's place, the
// splitters, the pasted-picture quality and the table view's font size. They
// are read at every showing (an absent key takes its default, which is written
// back at once) and written when the window hides.
struct TEditorSettings {
    int EditorLeft = 10;
    int EditorTop = 10;
    int EditorWidth = 673;
    int EditorHeight = 441; // the client height
    int EdSplitterQTop = 187;
    int EdSplitterATop = 188;
    int EdSplitterQDTop = 196;
    int EdSplitterHCTop = 198;
    int PGRes = 50;
    int EditorTableFontSize = 10;

    bool operator==(const TEditorSettings&) const = default;
};

TEditorSettings ReadEditorSettings();
// Writes the keys whose values differ from before (what the last read found).
void WriteEditorSettings(const TEditorSettings& now, const TEditorSettings& before);

// "AutoResetPage", "OpenToQuickDeck" and "OneLineTable": read at every showing
// into the program settings, the defaults written back when absent.
void ReadEditorSwitches();
// Sets one of the three switches and writes its key at once.
void WriteEditorSwitch(int& setting, const char* key, bool on);

// Where the window goes: with one monitor a negative left or top becomes 0; a
// left or top too close to the desktop's far edge becomes 10.
QPoint EditorWindowPosition(int left, int top, const QSize& desktop, bool singleMonitor);
