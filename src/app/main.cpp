/*
 * Runs the program with a Qt prompt installed for its whole run, and clears that prompt before the
 * prompt object goes away.
 */
#include "platform/gui/QtPrompt.h"
#include "shell/MainBlock.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));

    platform::QtPrompt prompt;
    platform::setPrompt(&prompt);
    const int result = RunProgram(QApplication::arguments());
    platform::setPrompt(nullptr);
    return result;
}
