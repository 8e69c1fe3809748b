/*
 * File and folder helpers for the deck utilities: creating and deleting folder trees, copying that
 * renames instead of overwriting, probing a folder for writing, finding the newest matching file,
 * listing a multi-user deck's per-student data files, and a few message boxes. Most entry points
 * first pass their path through winpath::toLocal. The copy helpers share FreeCopyName, so every
 * copy, including each entry inside a copied folder, lands under a name that is not yet taken.
 * FindNewestFile keeps its result in Globals().NewestFileFound and starts its next search from it.
 */
#include "deck/FileUtils.h"

#include "deck/Globals.h"
#include "deck/TextBuffer.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>

namespace winpath = platform::winpath;

namespace {

// IsDirWritable creates this name in the folder and then deletes it. Opening write-only truncates
// any existing file of that name first.
const QString ScratchFileName = QStringLiteral("X2Y3Z1A4.ZZZ");

// Callers test only the file-name part; a '*' or '?' there makes the source a selection expanded
// with findMatching.
bool IsWildcard(QStringView name)
{
    return name.contains(u'*') || name.contains(u'?');
}

// "name.ext" taken in the folder: "name - Copy.ext", then "name - Copy (2).ext", ...
QString FreeCopyName(const QDir& folder, const QString& name)
{
    // A free name is returned unchanged. Otherwise the suffix goes between the base and the
    // extension: with "a.txt" and "a - Copy.txt" both taken, the result is "a - Copy (2).txt". The
    // loop runs until it finds a free name.
    if (!QFileInfo::exists(folder.filePath(name)))
        return folder.filePath(name);
    const QString ext = winpath::extension(name);
    const QString base = name.first(name.size() - ext.size());
    for (int n = 1;; ++n) {
        const QString candidate = base + QStringLiteral(" - Copy") + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) + ext;
        if (!QFileInfo::exists(folder.filePath(candidate)))
            return folder.filePath(candidate);
    }
}

bool CopyEntry(const QFileInfo& source, const QString& target)
{
    // A symbolic link is recreated pointing at the same target, never copied through.
    if (source.isSymLink())
        return QFile::link(source.symLinkTarget(), target);
    if (!source.isDir())
        return QFile::copy(source.filePath(), target);
    // A folder is copied entry by entry. Each entry gets a free name in the target, so copying
    // into an existing folder never overwrites anything. A failed entry does not stop the rest.
    if (!QDir().mkpath(target))
        return false;
    bool ok = true;
    const QDir from(source.filePath());
    const QDir to(target);
    for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        ok = CopyEntry(entry, FreeCopyName(to, entry.fileName())) && ok;
    return ok;
}

// Example: with root "FRENCH", "FRENCHAB12.qzd" has length 6 + 8 = 14 and passes if "AB12" is a
// portable name part.
bool NameMatchesStudentFile(const QString& fileName, const QString& deckRootName)
{
    // deck root + the Student ID, four characters a student may enter, + ".qzd"
    if (fileName.size() != deckRootName.size() + 8 || !fileName.startsWith(deckRootName, Qt::CaseInsensitive)
        || !fileName.endsWith(QStringLiteral(".qzd"), Qt::CaseInsensitive))
        return false;
    return winpath::isPortableNamePart(QStringView(fileName).sliced(deckRootName.size(), 4));
}

// "FRENCHQUIZ.qzd" is the data file of the deck FRENCHQUIZ, not a student file of FRENCH.
bool IsDataFileOfAnotherDeck(const QString& folder, const QString& fileName)
{
    // If any companion file with the same root exists in the folder, the .qzd belongs to that
    // deck.
    const QString root = winpath::withoutExtension(fileName);
    for (const char* ext : {".qzs", ".qzu", ".qzz", ".qzt"}) {
        if (!winpath::findMatching(folder, root + QLatin1String(ext)).isEmpty())
            return true;
    }
    return false;
}

// Recursive walk in name order. It skips names starting with '.', does not descend into symbolic
// links to folders, and matches the lowercased full path against needle, which must already be
// lowercase. Each strictly newer match replaces the result at once, so equal times keep the first
// one found.
void SearchNewest(const QString& folder, const QString& needle, QDateTime& newestTime)
{
    const QDir dir(folder);
    for (const QFileInfo& entry :
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        if (entry.fileName().startsWith(u'.'))
            continue;
        if (entry.isDir()) {
            if (!entry.isSymLink())
                SearchNewest(entry.filePath(), needle, newestTime);
            continue;
        }
        if (!entry.filePath().toLower().contains(needle))
            continue;
        const QDateTime modified = entry.lastModified();
        if (!newestTime.isValid() || modified > newestTime) {
            newestTime = modified;
            Globals().NewestFileFound = entry.filePath();
        }
    }
}

} // namespace

QString GetSpecialFolder(platform::SpecialFolder folder)
{
    return platform::specialFolder(folder);
}

// Trailing slashes are trimmed, but a lone "/" is kept. An empty path and an existing folder both
// give "". Parents are created first by recursion, and their first failure is returned unchanged.
QString ForceDirs(const QString& folder)
{
    QString path = winpath::toLocal(folder);
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isDir())
        return {};
    const QString parent = winpath::folderOf(path);
    // Stops at the top, where folderOf gives nothing or the path itself.
    if (!parent.isEmpty() && parent != path) {
        if (QString failed = ForceDirs(parent); !failed.isEmpty())
            return failed;
    }
    // A mkdir that fails while the folder now exists still counts as success.
    if (!QDir().mkdir(path) && !QFileInfo(path).isDir())
        return path;
    return {};
}

// A symbolic link is removed as a link. A regular file is not deleted and gives false; a missing
// path gives true.
bool DeleteTree(const QString& folder)
{
    const QString path = winpath::toLocal(folder);
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    if (!info.isDir())
        return !info.exists();
    // Clear the read-only marks first, as the old program did.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOwner);
    bool ok = true;
    const QDir dir(path);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isDir() && !entry.isSymLink()) {
            ok = DeleteTree(entry.filePath()) && ok;
        } else {
            // A link's permissions are not changed, since that would change its target.
            if (!entry.isSymLink())
                QFile::setPermissions(entry.filePath(), entry.permissions() | QFile::WriteOwner);
            ok = QFile::remove(entry.filePath()) && ok;
        }
    }
    // rmdir is tried even after failures. It fails while anything is left inside.
    return QDir().rmdir(path) && ok;
}

bool IsDirWritable(const QString& folder)
{
    const QString path = winpath::toLocal(folder);
    if (!QFileInfo(path).isDir())
        return false;
    QFile scratch(QDir(path).filePath(ScratchFileName));
    if (!scratch.open(QIODevice::WriteOnly))
        return false;
    scratch.close();
    scratch.remove();
    return true;
}

// Example: "a.txt" to "D:/x/b.txt", where b.txt is not a folder, creates D:/x and copies to b.txt,
// or to "b - Copy.txt" if b.txt is taken. A wildcard, more than one source or an existing
// destination folder makes the destination a folder, and each entry keeps its own name there. A
// wildcard that matches nothing still creates the folder and gives true.
bool ShellCopyFiles(const QString& source, const QString& destination)
{
    const QString from = winpath::toLocal(source);
    const QString to = winpath::toLocal(destination);
    QFileInfoList sources;
    if (IsWildcard(winpath::fileName(from))) {
        for (const QString& match :
            winpath::findMatching(winpath::folderOf(from), winpath::fileName(from), winpath::EntryKind::Both))
            sources.append(QFileInfo(match));
    } else {
        const QString existing = winpath::resolveExisting(from);
        if (existing.isEmpty())
            return false;
        sources.append(QFileInfo(existing));
    }
    const bool intoFolder = QFileInfo(to).isDir() || sources.size() != 1 || IsWildcard(winpath::fileName(from));
    if (!ForceDirs(intoFolder ? to : winpath::folderOf(to)).isEmpty())
        return false;
    bool ok = true;
    for (const QFileInfo& entry : sources) {
        const QString target = intoFolder ? FreeCopyName(QDir(to), entry.fileName())
                                          : FreeCopyName(QDir(winpath::folderOf(to)), winpath::fileName(to));
        ok = CopyEntry(entry, target) && ok;
    }
    return ok;
}

// The previous result, if it still exists, sets the time to beat. A search that finds nothing
// strictly newer returns that earlier path, even from another folder. If the earlier file is gone,
// the first match is taken. Only the file-name part of name is used, lowercased.
QString FindNewestFile(const QString& folder, const QString& name)
{
    const QString path = winpath::resolveExisting(folder);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return {};
    const QFileInfo previous(Globals().NewestFileFound);
    QDateTime newestTime = previous.exists() ? previous.lastModified() : QDateTime();
    SearchNewest(path, winpath::fileName(name).toLower(), newestTime);
    return Globals().NewestFileFound;
}

// Looks only in the deck's own folder and joins bare names, not paths. The result is "" when
// nothing matches.
QString ListMultiUserFiles(const QString& deckPath)
{
    const QString local = winpath::toLocal(deckPath);
    const QString folder = winpath::folderOf(local);
    const QString root = winpath::fileName(winpath::withoutExtension(local));
    QStringList names;
    for (const QString& match : winpath::findMatching(folder, QStringLiteral("*.qzd"))) {
        const QString name = winpath::fileName(match);
        if (NameMatchesStudentFile(name, root) && !IsDataFileOfAnotherDeck(folder, name))
            names.append(name);
    }
    return names.join(u',');
}

void ShowCantOpenFile(const QString& file)
{
    // Buffer capacity for the message text.
    TOstring message(1200);
    message.AppendStr(u"Your system indicates it doesn't know how to open the file ");
    message.AppendStr(file);
    message.AppendStr(u". Either the driver or the associated program tor this file type is not installed. ");
    message.AppendStr(u"To check for this, try double-clicking on the indicated file in ");
    message.AppendStr(u"Windows Explorer. To download the latest Media Player and associated ");
    message.AppendStr(u"drivers from Microsoft, go to ");
    message.AppendStr(u"https://gstreamer.freedesktop.org/download/");
    platform::showMessage(QStringLiteral("Can't Open File"), message.Text(), platform::MsgButtons::OK, platform::MsgIcon::Error);
}

bool CanReadFile(const QString& file)
{
    // Opening tells what the permission bits alone do not (access lists, the
    // effective user).
    QFile probe(file);
    return probe.open(QIODevice::ReadOnly);
}

void ShowCantReadFile(const QString& file)
{
    platform::showMessage(QStringLiteral("Cannot Read File"),
        file + QStringLiteral(" cannot be read. Check that you are allowed to read it, then open it again."),
        platform::MsgButtons::OK, platform::MsgIcon::Error);
}

// True when any interface is up, running, not loopback and has at least one address. No outside
// host is contacted.
bool IsInternetConnected()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    return std::any_of(interfaces.begin(), interfaces.end(), [](const QNetworkInterface& iface) {
        const auto flags = iface.flags();
        return flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !iface.addressEntries().isEmpty();
    });
}

int RunAndWait(const QString& program, const QStringList& arguments)
{
    return platform::runAndWait(program, arguments);
}
