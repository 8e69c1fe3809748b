/*
 * Opens the options dialog on the chosen page, falling back to the Q&A Modes caption, and reopens
 * the deck on the same pair when the dialog ends with mrAbort.
 */
#include "shell/TFMain.h"

#include "platform/Prompt.h"
#include "settings/OptionsReopen.h"
#include "shell/ModalResult.h"

#include <QAction>

// The main window's options command.

void TFMain::Options1Click(QAction* item)
{
    OptionsPage = item ? item->text() : QStringLiteral("&Q&&A Modes");
    if (platform::prompt().dialog({QStringLiteral("TFOptionsDlg"), {}}).code == mrAbort)
        ReopenDeckOnSamePair(*this);
}
