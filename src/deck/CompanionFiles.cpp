/*
 * Builds and finds the files that sit beside a deck's source. Each name is made from the
 * upper-case stem of the source, and existing files are matched without regard to case.
 * TFolderFiles reads a folder once into an index keyed by upper-case name, which the program keeps
 * current through removed and added. FindPairCompanions scans that index and uses CompanionNumber
 * to accept only exact pair names. StaysInFolder and RemoveDeckFile decide how symbolic links
 * among those files are handled.
 */
#include "deck/CompanionFiles.h"

#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>

#include <algorithm>

namespace winpath = platform::winpath;

namespace {

// The pair number of a companion name after the base and the side letter:
// decimal digits without a leading zero, then one of the extensions; 0 for
// any other name.
int CompanionNumber(QStringView rest, QString& extension)
{
    // For example, "12.WAV" gives dot 2, digits "12" and pair 12. "012.WAV", "0.RTF" and ".WAV"
    // all give 0, so pair 0 is never found.
    const qsizetype dot = rest.lastIndexOf(u'.');
    if (dot < 1 || rest[0] == u'0')
        return 0;
    const QStringView digits = rest.first(dot);
    // At most six digits keeps toInt well inside the range of int.
    if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    extension = rest.sliced(dot).toString().toUpper();
    const bool known
        = std::find(PairCompanionExtensions.begin(), PairCompanionExtensions.end(), extension) != PairCompanionExtensions.end();
    return known ? digits.toInt() : 0;
}

} // namespace

QString CompanionStem(const QString& sourceFile)
{
    // At most four characters are cut, so a name shorter than that gives an empty stem rather than
    // a fault. For example, "Geo.qzs" gives "GEO".
    return winpath::fileName(QStringView(sourceFile).chopped(std::min<qsizetype>(4, sourceFile.size()))).toUpper();
}

QString PairCompanionName(const QString& stem, QChar side, int pairNo, QStringView upperExtension)
{
    // For example, "GEO", 'Q', 12 and ".RTF" give "GEOQ12.RTF".
    return stem % side % QString::number(pairNo) % upperExtension;
}

QString CompanionBase(const QString& sourceFile)
{
    return winpath::join(winpath::folderOf(sourceFile), CompanionStem(sourceFile));
}

QString PairCompanionBareName(const QString& sourceFile, QChar side, int pairNo, QStringView extension)
{
    return PairCompanionName(CompanionStem(sourceFile), side, pairNo, extension.toString().toUpper());
}

QString PairCompanionFile(const QString& sourceFile, QChar side, int pairNo, const QString& extension)
{
    const QString name = winpath::join(winpath::folderOf(sourceFile), PairCompanionBareName(sourceFile, side, pairNo, extension));
    // An existing file under any letter case wins. Otherwise the built name is returned, ready to
    // be created.
    const QString existing = winpath::resolveExisting(name);
    return existing.isEmpty() ? name : existing;
}

QString DeckCompanionFile(const QString& sourceFile, QStringView suffix)
{
    const QString name = CompanionBase(sourceFile).append(suffix);
    const QString existing = winpath::resolveExisting(name);
    return existing.isEmpty() ? name : existing;
}

TFolderFiles::TFolderFiles(const QString& folder)
    : m_folder(winpath::resolveExisting(folder))
{
    // A folder that does not exist leaves the index empty but keeps the folder in local form for
    // the names built later.
    if (m_folder.isEmpty()) {
        m_folder = winpath::toLocal(folder);
        return;
    }
    const QDir dir(m_folder);
    // Broken links are listed too (as system entries), so that they can be removed.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    m_files.reserve(names.size());
    for (const QString& name : names)
        m_files.insert(name.toUpper(), dir.filePath(name));
}

QString TFolderFiles::existingOrNamed(const QString& name) const
{
    const QString existing = find(name);
    // A name that is not in the index is placed in the indexed folder with its case unchanged.
    return existing.isEmpty() ? QDir(m_folder).filePath(name) : existing;
}

void TFolderFiles::added(const QString& path)
{
    m_files.insert(winpath::fileName(path).toUpper(), path);
}

std::vector<TPairCompanion> FindPairCompanions(const QString& sourceFile, const TFolderFiles& folder)
{
    const QString base = CompanionStem(sourceFile);
    std::vector<TPairCompanion> found;
    for (auto it = folder.files().cbegin(); it != folder.files().cend(); ++it) {
        const QString& upper = it.key();
        // At least one character must follow the stem for the side letter. For example, with stem
        // "GEO", a file named "GEO.INT" fails the side test, and a file of another deck,
        // "GEOGRAPHY1.RTF", is rejected by its side letter 'G'.
        if (upper.size() <= base.size() + 1 || !upper.startsWith(base))
            continue;
        const QChar side = upper[base.size()];
        if (side != u'Q' && side != u'A')
            continue;
        QString extension;
        const int pairNo = CompanionNumber(QStringView(upper).sliced(base.size() + 1), extension);
        if (pairNo > 0)
            found.push_back({side, pairNo, extension, it.value()});
    }
    return found;
}

bool StaysInFolder(const QString& path)
{
    const QFileInfo info(path);
    // A plain directory is not a file, so it is refused.
    if (!info.isSymLink())
        return info.isFile();
    const QFileInfo target(info.canonicalFilePath());
    // The link's target must be a file whose folder is the canonical form of the link's own
    // folder.
    return target.isFile() && target.absolutePath() == QFileInfo(info.absolutePath()).canonicalFilePath();
}

bool RemoveDeckFile(const QString& path)
{
    // A failed removal still counts as success when nothing is left at the path. QFileInfo::exists
    // is false for a broken link, so the extra isSymLink check keeps a broken link that remains
    // from counting as gone.
    return QFile::remove(path) || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
}
