#pragma once

#include <QString>
#include <QStringList>

// Windows file names as decks, settings and archives store them: "\" or "/"
// as separators, drive letters, and names that compare without case. Every
// other unit goes through these helpers instead of splitting names itself.
namespace platform::winpath {

// A stored name made usable here: separators become "/", and a drive letter
// ("C:\a\b") becomes the root ("/a/b") on systems without drives.
QString toLocal(QStringView stored);

// The existing file or folder the name refers to, found one folder level at a
// time without regard to case below the longest part of the name that exists
// as written; empty when there is none. Never changes case on disk.
QString resolveExisting(QStringView name);

// Full paths of the entries of a folder whose names match a Windows wildcard
// ("*", "?", "*.*" meaning every name) without regard to case, sorted by name.
enum class EntryKind { Files, Folders, Both };
QStringList findMatching(const QString& folder, QStringView wildcard, EntryKind kind = EntryKind::Files);

// Parts of a name, with either separator.
QString fileName(QStringView path); // "c:\a\deck.qzs" -> "deck.qzs"
QString folderOf(QStringView path); // "c:\a\deck.qzs" -> "c:\a" (no trailing separator)
QString extension(QStringView path); // "deck.qzs" -> ".qzs"; "" when none
QString withoutExtension(QStringView path);
QString join(QStringView folder, QStringView name);

bool sameName(QStringView a, QStringView b);

// Whether two names lead to the same file as the program finds files: when
// both are found (resolveExisting), by the found files' canonical paths, so two
// files whose names differ only in case stay two; when neither is, by the names
// without case, as they are looked for.
bool sameFile(QStringView a, QStringView b);

// Whether the text can be part of a file name on every system the program
// runs on: no path separator, none of : * ? " < > |, no control character,
// no leading dot and no trailing blank. Empty text is not.
bool isPortableNamePart(QStringView text);

} // namespace platform::winpath
