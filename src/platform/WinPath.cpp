/*
 * Turns file names stored in Windows form into local paths and finds the entries they name when
 * the case on disk differs from the stored case. resolveExisting passes the name through toLocal,
 * keeps the longest leading part that exists as written, and matches each later part without case
 * through one FolderIndex for the process. That index caches folder listings by absolute path and
 * modification time, under a mutex. findMatching and sameFile build on resolveExisting, while the
 * name-part helpers split on either separator and treat a drive's colon as a root.
 */
#include "platform/WinPath.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>

namespace platform::winpath {
namespace {

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

qsizetype lastSeparator(QStringView path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        // A colon at index 1 counts as a separator, so "C:deck" splits into "C:" and "deck"; -1
        // means none, and fileName's +1 then keeps the whole text.
        if (isSeparator(path[i]) || (i == 1 && path[i] == u':'))
            return i;
    }
    return -1;
}

bool hasDriveLetter(QStringView path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

QRegularExpression wildcardPattern(QStringView wildcard)
{
    // "*.*" is every name on Windows, including names without a dot.
    const QString pattern = wildcard == u"*.*" ? QStringLiteral("*") : wildcard.toString();
    return QRegularExpression(
        QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
        QRegularExpression::CaseInsensitiveOption);
}

// The entries of a folder by their upper-case names, kept while the folder is
// unchanged, so that a large deck folder is read once and not for every name
// looked up in it. Where two entries differ only in case the one that sorts
// first wins, as in a listing sorted by name.
class FolderIndex {
public:
    QString entryNamed(const QString& folder, const QString& name)
    {
        const QFileInfo info(folder);
        const QDateTime changed = info.lastModified().toUTC();
        const QMutexLocker lock(&m_mutex);
        auto found = m_folders.find(info.absoluteFilePath());
        // A folder changed within the last moments may change again within its
        // file system's time resolution: it is read afresh.
        const bool settled = changed.isValid() && changed.secsTo(QDateTime::currentDateTimeUtc()) > SettledSeconds;
        if (found == m_folders.end() || found->changed != changed || !settled) {
            // At 16 cached folders the whole cache is emptied before the insert, even when the
            // folder being reread is already in it, which bounds memory without tracking use.
            if (m_folders.size() >= MaxFolders)
                m_folders.clear();
            found = m_folders.insert(info.absoluteFilePath(), read(folder, changed));
        }
        // A name with no entry yields an empty string, which callers read as not found.
        return found->entries.value(name.toUpper());
    }

private:
    struct Entries {
        QDateTime changed;
        QHash<QString, QString> entries;
    };
    static constexpr int SettledSeconds = 2;
    static constexpr qsizetype MaxFolders = 16;

    static Entries read(const QString& folder, const QDateTime& changed)
    {
        Entries index{changed, {}};
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            const QString entry = entries.fileName();
            // operator[] inserts an empty string for a new key, which the test then replaces; the
            // comparison is by code unit, so "Deck.qzs" beats "deck.qzs".
            QString& kept = index.entries[entry.toUpper()];
            if (kept.isEmpty() || entry < kept)
                kept = entry;
        }
        return index;
    }

    QMutex m_mutex;
    QHash<QString, Entries> m_folders;
};

QString entryNamed(const QString& folder, const QString& name)
{
    static FolderIndex index;
    // An empty folder stands for the current directory, as relative names need.
    return index.entryNamed(folder.isEmpty() ? QStringLiteral(".") : folder, name);
}

QString joinedParts(bool absolute, const QStringList& parts, qsizetype count)
{
    // Splitting with SkipEmptyParts drops the leading "/", so it is put back: ["a","b"] with count
    // 1 and absolute gives "/a".
    const QString joined = parts.first(count).join(u'/');
    return absolute ? u'/' + joined : joined;
}

} // namespace

QString toLocal(QStringView stored)
{
    QString path = stored.toString();
#ifndef Q_OS_WIN
    if (hasDriveLetter(path))
        path.remove(0, 2);
#endif
    path.replace(u'\\', u'/');
    // "C:" alone is empty after the drive is removed, and means the root.
    if (path.isEmpty() && hasDriveLetter(stored))
        path = QStringLiteral("/");
    return path;
}

QString resolveExisting(QStringView name)
{
    const QString local = toLocal(name);
    if (local.isEmpty())
        return {};
    if (QFileInfo::exists(local))
        return local;
    const bool absolute = local.startsWith(u'/');
    const QStringList parts = local.split(u'/', Qt::SkipEmptyParts);
    // The longest leading part of the name that exists as written; only the
    // parts after it are looked for without case, one folder listing each.
    qsizetype known = parts.size() - 1;
    while (known > 0 && !QFileInfo::exists(joinedParts(absolute, parts, known)))
        --known;
    // When no leading part exists, lookups start at the root or the current directory.
    QString current = known > 0 ? joinedParts(absolute, parts, known) : absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = known; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString next;
        // Listings leave out "." and "..", so they are kept as written.
        if (part == u"." || part == u"..")
            next = part;
        else
            next = entryNamed(current, part);
        if (next.isEmpty())
            return {};
        current = current.isEmpty() ? next : (current.endsWith(u'/') ? current + next : current + u'/' + next);
    }
    // "." and ".." were taken without a lookup, so the joined path is checked once more.
    return QFileInfo::exists(current) ? current : QString();
}

QStringList findMatching(const QString& folder, QStringView wildcard, EntryKind kind)
{
    const QString resolved = resolveExisting(folder);
    if (resolved.isEmpty())
        return {};
    QDir::Filters filters = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    if (kind != EntryKind::Folders)
        filters |= QDir::Files;
    if (kind != EntryKind::Files)
        filters |= QDir::Dirs;
    const QRegularExpression pattern = wildcardPattern(wildcard);
    QStringList matches;
    const QDir dir(resolved);
    for (const QString& entry : dir.entryList(filters, QDir::Name)) {
        if (pattern.match(entry).hasMatch())
            matches.append(dir.filePath(entry));
    }
    return matches;
}

QString fileName(QStringView path)
{
    return path.sliced(lastSeparator(path) + 1).toString();
}

QString folderOf(QStringView path)
{
    const qsizetype sep = lastSeparator(path);
    if (sep < 0)
        return {};
    // A root keeps its separator: "/x" gives "/", "C:\x" gives "C:\", "C:x" gives "C:".
    if (sep == 0 || (sep == 2 && hasDriveLetter(path)) || (sep == 1 && path[1] == u':'))
        return path.first(sep + 1).toString(); // keep the root: "/", "C:\"
    return path.first(sep).toString();
}

QString extension(QStringView path)
{
    const QString name = fileName(path);
    // Only the file name is searched, so "a.b\deck" has no extension and "deck." has ".".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.sliced(dot);
}

QString withoutExtension(QStringView path)
{
    return path.first(path.size() - extension(path).size()).toString();
}

QString join(QStringView folder, QStringView name)
{
    QString path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    if (!folder.isEmpty() && !isSeparator(folder.back()))
        path.append(folder.contains(u'\\') && !folder.contains(u'/') ? u'\\' : u'/');
    return path.append(name);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameFile(QStringView a, QStringView b)
{
    const QString foundA = resolveExisting(a);
    const QString foundB = resolveExisting(b);
    if (foundA.isEmpty() || foundB.isEmpty())
        return foundA.isEmpty() && foundB.isEmpty() && sameName(toLocal(a), toLocal(b));
    // Canonical paths resolve links and "..", so a link and its target count as one file.
    return QFileInfo(foundA).canonicalFilePath() == QFileInfo(foundB).canonicalFilePath();
}

bool isPortableNamePart(QStringView text)
{
    if (text.isEmpty() || text.front() == u'.' || text.back() == u' ')
        return false;
    return std::none_of(text.begin(), text.end(),
        [](QChar c) { return c.category() == QChar::Other_Control || QStringView(u"\\/:*?\"<>|").contains(c); });
}

} // namespace platform::winpath
