/*
 * Builds the learner's message for a file that could not be written. WriteFailureOutcome looks at
 * the disk after the failure to say what became of the file, and both reports append its sentence.
 */
#include "deck/WriteFailures.h"

#include "deck/DeckSession.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"

#include <QFileInfo>

QString WriteFailureOutcome(const QString& file)
{
    const QString folder = platform::winpath::folderOf(file);
    // A missing folder is checked first, so a vanished folder is reported instead of "not made"; a
    // bare file name has no folder and skips this check.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        return QStringLiteral("Its folder ") + folder + QStringLiteral(" does not exist.");
    // The file is checked after the failure, so one that existed before is reported as left as it
    // was.
    return QFileInfo::exists(file) ? QStringLiteral("The file has been left as it was.")
                                   : QStringLiteral("The file has not been made.");
}

void ReportWriteFailure(const QString& what, const QString& file)
{
    // The file is recorded before the message is shown, while the message is still open.
    Deck().FailedWriteFile = file;
    platform::showMessage(QStringLiteral("Save Error"),
        what + QStringLiteral(" could not be written to ") + file + QStringLiteral(". ") + WriteFailureOutcome(file),
        platform::MsgButtons::OK, platform::MsgIcon::Error);
}

void ReportSettingsNotKept(const QString& file)
{
    platform::showMessage(QStringLiteral("Settings Not Saved"),
        QStringLiteral("The program settings could not be written to ") + file + QStringLiteral(". ") + WriteFailureOutcome(file)
            + QStringLiteral(" The program-wide settings of this run (folders, editors, recent files, window places) "
                             "will not be kept. This does not keep decks, their settings or their statistics from "
                             "being saved."),
        platform::MsgButtons::OK, platform::MsgIcon::Warning);
}
