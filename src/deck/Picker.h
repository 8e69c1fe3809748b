#pragma once

#include <QString>

#include <functional>

// What the picker needs from the main window. The shell sets these once at
// start-up; a hook left empty does nothing (tools and tests without windows).
struct TPickerHooks {
    // Ends the session through the main window's close-deck command
    // (FileExitQA, enabled first). DeckOpen is already false when it is called,
    // and the picker touches no deck state afterwards.
    std::function<void()> CloseDeck;
    // The enabled state of one of the main window's top menus, by name
    // ("File1", "Edit1", "Search1", "Options1", "Marrowel1", "Vindale1",
    // "Demo1", "Help1").
    std::function<bool(const QString& menu)> MenuEnabled;
    std::function<void(const QString& menu, bool enabled)> SetMenuEnabled;
};

TPickerHooks& PickerHooks();

// Chooses the next pair of an open deck into CurrentPairNo by the study mode,
// the range and the order settings. Its dialogs may end the session: callers
// show a study window again only while DeckOpen is still true afterwards.
// Window handlers may run inside a pick (modal dialogs, pending messages); the
// pick re-reads everything it needs after each of them.
void PickNextPair();

// "Last Pair in Range", and on the third warning in a row "Fix Range Problem?".
void WarnLastPairInRange();

// Disable the main window's top menus around a picker dialog, and give them
// back the states they had.
void DisableMainMenus();
void RestoreMainMenus();
