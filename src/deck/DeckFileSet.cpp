/*
 * Deletes and copies a deck's whole file set through folder listings, so names match as the folder
 * holds them and each removal or addition is recorded. DeckFileSetCopies only plans the work as
 * from/to pairs, where an empty From marks a stale file to delete. CopyFileSet carries out the
 * plan through one cached listing per folder. The helpers collect the paths they could not handle
 * rather than stopping, except when a source file cannot be deleted.
 */
#include "deck/DeckFileSet.h"

#include "deck/CompanionFiles.h"
#include "deck/FileUtils.h"
#include "platform/SaveFile.h"
#include "platform/WinPath.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <memory>

namespace winpath = platform::winpath;

namespace {

// The deck-wide companions besides the pairs', as suffixes of the base.
constexpr std::array<QStringView, 3> IntroAndNotes{u".INT", u"INT.WAV", u"NOTES.RTF"};

// Deletes the files of the folder with these names, noting the ones that stay.
void RemoveNamed(TFolderFiles& folder, const QStringList& names, QStringList& failed)
{
    for (const QString& name : names) {
        const QString path = folder.find(name);
        if (path.isEmpty())
            continue;
        if (RemoveDeckFile(path))
            folder.removed(name);
        else
            failed.append(path);
    }
}

QString BaseName(const QString& sourceFile)
{
    return winpath::fileName(CompanionBase(sourceFile));
}

// Folder listings by folder, each read once for a whole set of copies.
class FolderListings {
public:
    TFolderFiles& of(const QString& path)
    {
        const QString folder = winpath::folderOf(path);
        auto found = m_folders.find(folder);
        if (found == m_folders.end())
            found = m_folders.insert(folder, std::make_shared<TFolderFiles>(folder));
        // Each listing sits behind a shared pointer, so the returned reference stays valid when
        // later insertions make the hash move its values.
        return **found;
    }

private:
    QHash<QString, std::shared_ptr<TFolderFiles>> m_folders;
};

bool CopyOne(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    // The whole file is read into memory first; a read error gives false without the target being
    // touched.
    return source.error() == QFileDevice::NoError && platform::saveFileAtomically(to, bytes);
}

} // namespace

QStringList StudentFiles(const QString& sourceFile)
{
    const QString folder = winpath::folderOf(winpath::toLocal(sourceFile));
    QStringList files;
    // Empty entries of the comma list are skipped, and each name is placed in the source's own
    // folder.
    for (const QString& name : ListMultiUserFiles(sourceFile).split(u',', Qt::SkipEmptyParts))
        files.append(winpath::join(folder, name));
    return files;
}

QStringList DeleteQZSFileSet(const QString& deckPath, bool keepSources)
{
    const QString base = BaseName(deckPath);
    TFolderFiles folder(winpath::folderOf(winpath::toLocal(deckPath)));
    QStringList failed;
    if (!keepSources) {
        RemoveNamed(folder, {base + QStringLiteral(".QZS"), base + QStringLiteral(".QZU")}, failed);
        // Returning here leaves the .qzd and every companion in place; a failure with the .qzd
        // itself does not stop the rest.
        if (!failed.isEmpty())
            return failed;
        RemoveNamed(folder, {base + QStringLiteral(".QZD")}, failed);
    }
    QStringList names;
    for (const QString& student : StudentFiles(deckPath))
        names.append(winpath::fileName(student));
    for (const TPairCompanion& companion : FindPairCompanions(deckPath, folder))
        names.append(winpath::fileName(companion.Path));
    for (const QStringView suffix : {QStringView(u".~ZS"), QStringView(u".~ZD")})
        names.append(QString(base).append(suffix));
    for (const QStringView suffix : IntroAndNotes)
        names.append(QString(base).append(suffix));
    RemoveNamed(folder, names, failed);
    return failed;
}

std::vector<TFileCopy> DeckFileSetCopies(
    const QString& oldSource, const QString& dataFile, const QString& newSource, int pairCount, bool students)
{
    const QString oldBase = CompanionBase(oldSource);
    const QString newBase = CompanionBase(newSource);
    std::vector<TFileCopy> copies;
    if (!dataFile.isEmpty()) {
        // The extension of the data file in the case of the source's.
        const bool upper = winpath::extension(newSource) == winpath::extension(newSource).toUpper();
        // Example: "Deck.qzs" has a lower-case extension, so the target is "Deck.qzd"; taking the
        // minimum keeps a name shorter than three characters from being over-chopped.
        copies.push_back({dataFile,
            newSource.chopped(std::min<qsizetype>(3, newSource.size()))
                + (upper ? QStringLiteral("QZD") : QStringLiteral("qzd"))});
    }
    for (const QStringView suffix : IntroAndNotes)
        copies.push_back({QString(oldBase).append(suffix), QString(newBase).append(suffix)});

    const TFolderFiles oldFolder(winpath::folderOf(oldSource));
    const TFolderFiles newFolder(winpath::folderOf(newSource));
    QSet<QString> carried;
    for (const TPairCompanion& companion : FindPairCompanions(oldSource, oldFolder)) {
        // Companions of pairs past pairCount are left behind, so the new set holds only the pairs
        // it keeps.
        if (companion.PairNo > pairCount)
            continue;
        const QString name = PairCompanionBareName(newSource, companion.Side, companion.PairNo, companion.Extension);
        carried.insert(name);
        copies.push_back({companion.Path, winpath::join(newFolder.folder(), name)});
    }
    for (const TPairCompanion& stale : FindPairCompanions(newSource, newFolder)) {
        // A file already under the new name for a kept pair, and not carried over, is planned for
        // deletion so it cannot show for a pair of the copied deck.
        if (stale.PairNo <= pairCount && !carried.contains(winpath::fileName(stale.Path).toUpper()))
            copies.push_back({QString(), stale.Path});
    }
    if (students) {
        const qsizetype idStart = winpath::fileName(oldBase).size();
        for (const QString& student : StudentFiles(oldSource))
            copies.push_back({student, newBase + winpath::fileName(student).mid(idStart, 4) + QStringLiteral(".QZD")});
    }
    return copies;
}

QStringList CopyFileSet(const std::vector<TFileCopy>& copies)
{
    FolderListings listings;
    QStringList failed;
    for (const TFileCopy& copy : copies) {
        TFolderFiles& targetFolder = listings.of(copy.To);
        const QString target = targetFolder.existingOrNamed(winpath::fileName(copy.To));
        const QString from = copy.From.isEmpty() ? QString() : listings.of(copy.From).find(winpath::fileName(copy.From));
        if (!from.isEmpty() && StaysInFolder(from)) {
            if (CopyOne(from, target))
                targetFolder.added(target);
            else
                failed.append(target);
        } else if (!targetFolder.find(winpath::fileName(target)).isEmpty()) {
            if (RemoveDeckFile(target))
                targetFolder.removed(winpath::fileName(target));
            else
                failed.append(target);
        }
    }
    return failed;
}

QString FileListText(const QStringList& files)
{
    return files.join(u'\n');
}
