/*
 * Finds top-level windows by object name so that windows can reach each other, and gives the
 * current stage's study window the focus back.
 */
#include "shell/ProgramWindows.h"

#include "deck/DeckSession.h"

#include <QApplication>
#include <QWidget>

QWidget* ProgramWindow(QStringView objectName)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(
        windows.begin(), windows.end(), [objectName](const QWidget* window) { return window->objectName() == objectName; });
    // When two windows share a name, the first in topLevelWidgets order is returned.
    return found == windows.end() ? nullptr : *found;
}

bool ProgramWindowVisible(QStringView objectName)
{
    const QWidget* window = ProgramWindow(objectName);
    return window && window->isVisible();
}

void ReturnToStudyWindow()
{
    if (!Deck().DeckOpen)
        return;
    QWidget* window = ProgramWindow(Deck().QuestionStage ? u"FQuestion" : u"FAnswer");
    if (!window || !window->isVisible())
        return;
    window->raise();
    window->activateWindow();
}
