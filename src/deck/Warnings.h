#pragma once

#include <QString>

// The warnings a learner may silence. Each has a position in the program
// setting "WarningDlgEnable" (ProgramSettings().WarningDlgEnable), ten characters "1"
// or "0"; all go through the one warning dialog, shown through the prompt
// interface under the name WarningDialogName.
enum TWarningPosition : int {
    wpNewFileType = 1, // "File Type Recommendation for New Files"
    wpEditingPlainSource = 2, // "Editing .QZS Files"
    wpPrintPreview = 4, // "Generating Print Preview"
    wpGraphicsPasting = 5, // "Direct Graphics Pasting Into Q's and A's"
    wpAutoMultipleChoice = 6, // "Automatic Multiple Choice From Standard Pairs"
    wpTableViewLoad = 7, // "Table View Load Times"
    wpLeitnerTransfer = 8, // n + " Pair(s) Has/Have Been Transferred To Box 1"
    wpDisablePair = 9, // "Disable Current Pair"
};

inline constexpr int WarningPositionCount = 10;

// The dialog request: its name, the arguments it takes and the value it returns.
inline const QString WarningDialogName = QStringLiteral("TFWarningDlg");
inline const QString WarningTitleArg = QStringLiteral("WarningTitle");
inline const QString WarningTextArg = QStringLiteral("WarningText");
inline const QString WarningShowCancelArg = QStringLiteral("ShowCancel");
inline const QString WarningDontShowValue = QStringLiteral("WarningDontShow");
// The dialog's result code: OK, or Cancel when Cancel was offered and chosen.
inline constexpr int WarningResultCancel = 0;
inline constexpr int WarningResultOK = 1;

// Whether the warning at the position (1-10) is still shown. A position
// missing from a short setting counts as "1".
bool WarningEnabled(int position);

// Shows the warning when its position is "1" and silences it when the learner
// ticks "Don't display this information again". Returns the dialog's result
// (WarningResultOK or WarningResultCancel); a silenced warning answers OK.
int ShowWarning(int position, const QString& title, const QString& text, bool showCancel = false);
