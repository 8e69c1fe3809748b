/*
 * Derives a deck's companion file names from its source name by swapping the extension's last
 * letter. It also builds the per-student statistics path, tests writability and names a lock file
 * per data file. Names meant to exist on disk pass through ExistingOrAsNamed, which uses the
 * disk's own spelling when the file exists.
 */
#include "shell/DeckFileNames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "deck/DeckTypes.h"
#include "platform/WinPath.h"

#include <QFileInfo>

namespace winpath = platform::winpath;

QString DeckDataFileName(const QString& sourceFile)
{
    // Names shorter than two characters come back unchanged.
    if (sourceFile.size() < 2)
        return sourceFile;
    // The second-to-last character decides the case. "FRENCH.QZU" gives "FRENCH.QZD", and
    // "french.qzu" gives "french.qzd".
    const QChar last = sourceFile[sourceFile.size() - 2] == u'Z' ? u'D' : u'd';
    return sourceFile.chopped(1) + last;
}

QString OpenedDeckFile(const QString& sourceFile, const QString& deckDataFile, int compiledKind)
{
    if (compiledKind == ckSource || deckDataFile.isEmpty())
        return sourceFile;
    // With "French.qzd", a test gives "French.qzt" and any other compiled kind gives "French.qzz";
    // an upper-case "D" gives "T" or "Z" instead.
    const QChar last = compiledKind == ckTest ? u't' : u'z';
    const bool upper = deckDataFile.back() == u'D';
    return ExistingOrAsNamed(deckDataFile.chopped(1) + (upper ? last.toUpper() : last));
}

QString StudentStatsFileName(const TStudentFileNaming& deck, const QString& studentID)
{
    // With Student ID "AB12" and source "C:\D\French.qzu" and neither flag set, the result is
    // "C:\D\FrenchAB12.QZD". StoreLocal is tested first, so it wins when both flags are set.
    const QString tail = studentID + QStringLiteral(".QZD");
    if (deck.StoreLocal)
        return winpath::join(
            winpath::join(deck.SharedFolder, u"Data"), winpath::withoutExtension(winpath::fileName(deck.SourceFile)) + tail);
    if (deck.ReadOnly)
        return winpath::join(
            winpath::join(deck.SharedFolder, u"QVStats"), winpath::withoutExtension(winpath::fileName(deck.DeckDataFile)) + tail);
    return winpath::withoutExtension(deck.SourceFile) + tail;
}

bool IsStudentIDUsable(const QString& id)
{
    return id.size() == 4 && winpath::isPortableNamePart(id);
}

bool HasReadOnlyAttribute(const QString& file)
{
    const QFileInfo info(file);
    return !info.isWritable() || !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

QString ExistingOrAsNamed(const QString& name)
{
    const QString existing = winpath::resolveExisting(name);
    return existing.isEmpty() ? winpath::toLocal(name) : existing;
}

QString DeckLockFileName(const QString& appDataFolder, const QString& deckDataFile)
{
    // The same file reached by another path, or named in another case as the
    // deck's names may be, gets the same lock.
    const QFileInfo data(deckDataFile);
    // The canonical path is empty when the folder does not exist, and the plain absolute path is
    // used then.
    const QString folder = QFileInfo(data.absolutePath()).canonicalFilePath();
    const QString key = (folder.isEmpty() ? data.absolutePath() : folder) + u'/' + data.fileName().toLower();
    // The first 16 hex digits of the SHA-1 of the key follow the readable file name, as in
    // "Locks/French.qzd-<hex>.lock".
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(appDataFolder)
        .filePath(QStringLiteral("Locks/") + data.fileName() + u'-' + QString::fromLatin1(hash) + QStringLiteral(".lock"));
}
