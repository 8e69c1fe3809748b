/*
 * Reads the start-up command line. Switch flags go into Globals(), and the remaining arguments are
 * kept as deck names when they name an existing file. A deck name can also be turned into its full
 * on-disk form. Decks opened from a browser's cache lose their bracketed copy number, and the file
 * is renamed on disk when that is possible. TakeBrowserCacheDeck relies on BrowserCacheShortName
 * returning the path unchanged to tell which names need that step.
 */
#include "shell/CommandLine.h"

#include "deck/Globals.h"
#include "deck/ProductInfo.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

void ReadSwitches(const QStringList& arguments)
{
    TGlobals& g = Globals();
    // A table of pointers to members lets one loop set each flag. Every flag is assigned, so a
    // switch missing from the arguments clears any earlier value.
    const struct {
        const char* name;
        bool TGlobals::*flag;
    } switches[] = {
        {"/D", &TGlobals::DebugSwitch},
        {"/H", &TGlobals::NoHistorySwitch},
        {"/N", &TGlobals::NoRetrySwitch},
        {"/P", &TGlobals::PseudoSwitch},
        {"/G", &TGlobals::NoPasteCheckSwitch},
    };
    for (const auto& s : switches)
        g.*s.flag = arguments.contains(QLatin1String(s.name), Qt::CaseInsensitive);
}

QStringList DeckArguments(const QStringList& arguments)
{
    // Compared exactly, unlike the switches themselves: "/d" counts as a name here.
    const QStringList notDecks{QStringLiteral("/D"), QStringLiteral("/H"), QStringLiteral("/N"), QStringLiteral("/P")};
    QStringList decks;
    // Index 0 is the program's name and is skipped. Empty arguments are skipped before any disk
    // lookup.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty() || notDecks.contains(argument))
            continue;
        // A folder or a missing name is dropped. The argument is kept as typed, not in its
        // resolved form.
        if (QFileInfo(platform::winpath::resolveExisting(argument)).isFile())
            decks.append(argument);
    }
    return decks;
}

QString ExpandLongPathName(const QString& path)
{
    // Network names and wildcard patterns are rejected before the disk is touched.
    if (path.startsWith(QStringLiteral("\\\\")) || path.contains(u'*') || path.contains(u'?'))
        return {};
    const QString existing = platform::winpath::resolveExisting(path);
    // The full path is built from the resolved name, so its folders and spelling are those of the
    // file found.
    return QFileInfo(existing).isFile() ? QFileInfo(existing).absoluteFilePath() : QString();
}

QString BrowserCacheShortName(const QString& path)
{
    // This cheap test comes first. "C:\Decks\French[1].qzz" stays unchanged because it lacks
    // "nternet".
    if (!path.contains(QStringLiteral("].")) || !path.contains(QStringLiteral("nternet")))
        return path;
    // Only the bracketed number right before the extension is the browser's.
    static const QRegularExpression copyNumber(QStringLiteral("\\[\\d+\\](\\.[^./\\\\]*)$"));
    QString shorter = path;
    shorter.replace(copyNumber, QStringLiteral("\\1"));
    return shorter;
}

std::optional<QString> TakeBrowserCacheDeck(const QString& path)
{
    const QString shorter = BrowserCacheShortName(path);
    // An unchanged name means there was no copy number, so nothing is renamed.
    if (shorter == path)
        return path;
    // Names are told apart without regard to case, so a deck of the short name in any case takes it.
    if (platform::winpath::resolveExisting(shorter).isEmpty() && QFile::rename(path, shorter))
        return shorter;
    // The extension is lower-cased so ".QZZ" matches. Other kinds open under the cache name; only
    // ".qzz" and ".qzt" decks warn and yield nothing.
    const QString extension = platform::winpath::extension(path).toLower();
    if (extension != u".qzz" && extension != u".qzt")
        return path;
    platform::showMessage(ApplicationTitle,
        QStringLiteral("Your browser software does not allow the renaming operation needed to directly run .qzz or .qzt files. "
                       "Please save the file to your computer and open it directly with Quorvane."),
        platform::MsgButtons::OK, platform::MsgIcon::Warning);
    return std::nullopt;
}
