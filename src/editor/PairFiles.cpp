/*
 * Free functions for the file names a pair stores and for what the text of a hint or comment
 * points to. The winpath helpers do the path resolution and name comparison, and each result
 * depends only on the arguments and the file system.
 */
#include "editor/PairFiles.h"

#include "platform/WinPath.h"

#include <QFileInfo>

namespace winpath = platform::winpath;

namespace {

QString ExistingFile(const QString& name)
{
    const QString found = name.isEmpty() ? QString() : winpath::resolveExisting(name);
    // Only regular files count, and the result is made absolute; a folder or an empty name gives
    // an empty string.
    return !found.isEmpty() && QFileInfo(found).isFile() ? QFileInfo(found).absoluteFilePath() : QString();
}

bool SameFolder(const QString& a, const QString& b)
{
    const auto trimmed = [](QString folder) {
        // Trailing separators are dropped while keeping at least one character, so a folder with
        // and without a trailing separator compares alike.
        while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
            folder.chop(1);
        return winpath::toLocal(folder);
    };
    // An empty second folder never matches, so an absent other folder cannot make a name bare.
    return !b.isEmpty() && winpath::sameName(trimmed(a), trimmed(b));
}

} // namespace

QStringList PairFileFilters()
{
    return {
        QStringLiteral("Audio/Video files (*.aif *.aiff *.asf *.au *.avi *.mid *.mov *.mp2 *.mp3 *.mpa *.mpe *.mpeg *.mpg *.qt "
                       "*.rmi *.snd *.wav)"),
        QStringLiteral("Image files (*.bmp *.cms *.gif *.ico *.jpg *.pcx *.png *.scm *.wmf)"),
        QStringLiteral("All Files (*)"),
    };
}

QString FolderOfSetting(const QString& setting)
{
    return setting == u"1" ? QString() : setting;
}

QString BrowseStartFolder(bool useFolder, const QString& folderSetting, const QString& deckFolder)
{
    const QString folder = FolderOfSetting(folderSetting);
    return useFolder && !folder.isEmpty() ? winpath::toLocal(folder) : deckFolder;
}

QString StoredFileName(const QString& chosen, const QString& deckFolder, const QString& otherFolder)
{
    const QString folder = winpath::folderOf(chosen);
    return SameFolder(folder, deckFolder) || SameFolder(folder, otherFolder) ? winpath::fileName(chosen) : chosen;
}

THintTargetFound FindHintTarget(const QString& text, const QString& deckFolder, const QString& soundFolder)
{
    const QString asWritten = ExistingFile(text);
    // Only a file found as written counts as a Program; an .EXE found only through the deck or
    // sound folder falls to File below.
    if (!asWritten.isEmpty() && winpath::sameName(winpath::extension(asWritten), u".EXE"))
        return {THintTarget::Program, asWritten};
    if (text.startsWith(QLatin1String("HTTP://"), Qt::CaseInsensitive))
        return {THintTarget::WebAddress, text};
    if (text.isEmpty())
        return {};
    for (const QString& file : {asWritten, ExistingFile(winpath::join(deckFolder, text)),
             soundFolder.isEmpty() ? QString() : ExistingFile(winpath::join(soundFolder, text))}) {
        if (!file.isEmpty())
            return {THintTarget::File, file};
    }
    return {THintTarget::Words, text};
}
