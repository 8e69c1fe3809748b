#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class TFMain;
class TOtherCopyLink;

// Everything the program does before its message loop: the single-instance
// check, the main window (its creation and showing) and the long-lived
// windows. The main window, or nothing when this copy ends here.
// Created is told of the main window as soon as it exists.
std::unique_ptr<TFMain> StartProgram(
    const QStringList& arguments, TOtherCopyLink& link, const std::function<void(TFMain*)>& created = {});

// The long-lived windows, created once in a fixed order after the main window;
// the decks named in the arguments open among them.
void CreateLongLivedWindows(TFMain& main, const QStringList& arguments);

// The program's entry once the application object exists; its exit code.
int RunProgram(const QStringList& arguments);
