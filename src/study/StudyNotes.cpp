/*
 * Works out what a hint's or comment's text names and acts on it. A program is run and waited for,
 * and a web address opens in the browser. A file found as named, or by its name in the deck's
 * folder or the sound folder, goes to the caller's play, or else to the desktop.
 */
#include "study/StudyNotes.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "platform/WinPath.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace winpath = platform::winpath;

bool RunNoteTarget(const QString& text, const std::function<bool(const QString& file)>& play)
{
    const QString existing = winpath::resolveExisting(text);
    if (!existing.isEmpty() && QFileInfo(existing).isFile() && winpath::sameName(winpath::extension(existing), u".EXE")) {
        RunAndWait(existing, {});
        return true;
    }
    if (text.startsWith(QStringLiteral("HTTP://"), Qt::CaseInsensitive)) {
        if (!QDesktopServices::openUrl(QUrl(text)))
            ShowCantOpenFile(text);
        return true;
    }
    const QString name = winpath::fileName(text);
    QString file = existing;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        file = winpath::resolveExisting(winpath::join(Deck().DeckFolder, name));
    if (file.isEmpty())
        file = winpath::resolveExisting(winpath::join(SetUp().SoundDIR, name));
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    file = QFileInfo(file).absoluteFilePath();
    // When play cannot take the file, the desktop opens it; the learner is told only when both
    // fail.
    if (!play(file) && !QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        ShowCantOpenFile(text);
    return true;
}
