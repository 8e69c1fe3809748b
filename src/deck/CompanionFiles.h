#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

// The names of the files that belong to a deck beside its source. The base B
// is the source's path without its four-character extension, its file name
// in upper case; the folder keeps its own case, and names on disk are matched
// without regard to case. A pair's companions are B + "Q" or "A" + the pair
// number + an extension; the deck's own are B + a suffix (".INT", "NOTES.RTF").

// The extensions of a pair's companions, which follow the pair when pairs are
// inserted, deleted, copied or moved, and go with the deck's file set.
inline constexpr std::array<QStringView, 4> PairCompanionExtensions{u".RTF", u".WAV", u".JPG", u".MP3"};
inline constexpr std::array<QChar, 2> PairSides{u'Q', u'A'};

QString CompanionBase(const QString& sourceFile);
// B's file name: the source's file name without its extension, in upper case.
QString CompanionStem(const QString& sourceFile);

// The file name of a pair's companion from B's file name and an upper-case
// extension, built in one piece for loops over every pair.
QString PairCompanionName(const QString& stem, QChar side, int pairNo, QStringView upperExtension);

// The file name of a pair's companion, without its folder.
QString PairCompanionBareName(const QString& sourceFile, QChar side, int pairNo, QStringView extension);

// A companion of a pair: the existing file, matched without regard to case,
// or the name to create.
QString PairCompanionFile(const QString& sourceFile, QChar side, int pairNo, const QString& extension);

// B + the suffix: the existing file matched without regard to case, or the
// name to create.
QString DeckCompanionFile(const QString& sourceFile, QStringView suffix);

// The files of one folder by their upper-case names, read once. Where two
// names differ only in case the first in name order wins.
class TFolderFiles {
public:
    explicit TFolderFiles(const QString& folder);
    // The existing file of that name, or "".
    QString find(const QString& name) const { return m_files.value(name.toUpper()); }
    // The existing file of that name, or the name in the folder.
    QString existingOrNamed(const QString& name) const;
    const QHash<QString, QString>& files() const { return m_files; }
    // Keeps the index in step with a change this program made.
    void removed(const QString& name) { m_files.remove(name.toUpper()); }
    void added(const QString& path);
    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
    QHash<QString, QString> m_files;
};

// A pair companion found on disk: exactly B, a side letter, a pair number
// without leading zeros and one of the companion extensions, so that the
// files of a neighbouring deck whose name only starts the same never count.
struct TPairCompanion {
    QChar Side; // 'Q' or 'A'
    int PairNo = 0;
    QString Extension; // upper case, with its dot
    QString Path;
};
std::vector<TPairCompanion> FindPairCompanions(const QString& sourceFile, const TFolderFiles& folder);

// Whether a file may be renamed, deleted or copied as one of the deck's: a
// plain file, or a symbolic link that stays inside the deck's folder. A link
// that leads elsewhere is only ever removed as a link.
bool StaysInFolder(const QString& path);

// Removes a file of the deck, a link as a link whatever it leads to; true
// when it is gone.
bool RemoveDeckFile(const QString& path);
