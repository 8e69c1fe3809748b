/*
 * Reads and updates the WarningDlgEnable string in the program settings. ShowWarning checks
 * WarningEnabled, shows the named dialog through the prompt interface and, when "don't show" comes
 * back ticked, calls silenceWarning.
 */
#include "deck/Warnings.h"

#include "deck/ProgramSettings.h"
#include "platform/Prompt.h"

namespace {

bool validPosition(int position)
{
    return position >= 1 && position <= WarningPositionCount;
}

// Silences one position and leaves the others as they are, making a short or
// damaged setting whole first.
void silenceWarning(int position)
{
    QString& enable = ProgramSettings().WarningDlgEnable;
    // Padding with "1" keeps the missing positions enabled: "10" becomes "1011111111", and
    // silencing position 5 gives "1011011111".
    if (enable.size() < WarningPositionCount)
        enable = enable.leftJustified(WarningPositionCount, u'1');
    enable[position - 1] = u'0';
}

} // namespace

bool WarningEnabled(int position)
{
    if (!validPosition(position))
        return false;
    const QString& enable = ProgramSettings().WarningDlgEnable;
    // Any character other than "1" counts as silenced.
    return position > enable.size() || enable.at(position - 1) == u'1';
}

int ShowWarning(int position, const QString& title, const QString& text, bool showCancel)
{
    if (!WarningEnabled(position))
        return WarningResultOK;
    const platform::DialogResult result = platform::prompt().dialog(
        {WarningDialogName, {{WarningTitleArg, title}, {WarningTextArg, text}, {WarningShowCancelArg, showCancel}}});
    if (result.values.value(WarningDontShowValue).toBool())
        silenceWarning(position);
    // Cancel is passed on only when it was offered; any other code counts as OK.
    return showCancel && result.code == WarningResultCancel ? WarningResultCancel : WarningResultOK;
}
