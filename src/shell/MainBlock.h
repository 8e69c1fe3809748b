#pragma once

#include <QStringList>

#include <memory>

class TFMain;
class TOtherCopyLink;

// Everything the program does before its message loop: the single-instance
// check, the main window (its creation and showing) and the long-lived
// windows. The main window, or nothing when this copy ends here.
std::unique_ptr<TFMain> StartProgram(const QStringList& arguments, TOtherCopyLink& link);

// The long-lived windows, created once in a fixed order after the main window.
void CreateLongLivedWindows(TFMain& main);

// The program's entry once the application object exists; its exit code.
int RunProgram(const QStringList& arguments);
