#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

// The learner's outline of subjects and decks, kept in "quorvane.sub" in the
// user's files folder: one entry per line in tree order, each entry followed by
// its children, its depth given by the number of leading TAB characters. The
// first entry is the root subject; the others are subject names or the full
// paths of decks. What the window shows beside a deck (its last-used date and
// Leitner review summary) is never stored.

struct TOutlineEntry {
    QString Text; // a subject's name or a deck's full path, as stored
    std::vector<TOutlineEntry> Children;
};
using TOutline = std::vector<TOutlineEntry>;

inline const QString OutlineFileName = QStringLiteral("quorvane.sub");
inline const QString NewOutlineRoot = QStringLiteral("Subjects Outline View");

QString OutlineFilePath();

// How an outline file was found.
enum class TOutlineFileState {
    Missing,
    Read,
    Unreadable, // it exists but cannot be read: the outline starts empty and the file is not written over
    Misplaced, // a line sits deeper than one level below the line before it; read as its child
};

struct TOutlineFile {
    TOutline Entries;
    TOutlineFileState State = TOutlineFileState::Missing;
    int MisplacedLine = 0; // the first such line, from 1
};

// Lines indented deeper than the line before allows become children of the
// entry before them, so that no entry is lost; empty lines are skipped. Text
// is in the system code page unless the file starts with a UTF-8 byte-order mark.
TOutlineFile ParseOutline(QByteArrayView bytes);
TOutlineFile ReadOutlineFile(const QString& path);

// CR LF ended lines in the system code page; UTF-8 with a byte-order mark when
// some text cannot be held in that code page (a path in another script).
QByteArray OutlineBytes(const TOutline& outline);

// Whether an entry's text is a deck's path rather than a subject's name: a
// full path (from a drive "c:\", a network path "\\server" or this system's
// root) ending in a deck's extension, in any case. Any other text is a subject,
// however much it looks like a path.
bool IsDeckPathText(QStringView text);
// The existing file the text names, found without regard to case; empty for a
// subject, a missing file or a folder.
QString ExistingDeckFile(const QString& text);

// A deck's path as the file system spells it when `existing` (the file the
// text names) differs from it only in case; else the text as stored. Older
// outlines hold their paths in lower case.
QString AsSpelledOnDisk(const QString& text, const QString& existing);

// Removes every deck whose file is missing, with what lies below it; subjects stay.
void PruneOutline(TOutline& outline);

// The deck at oldPath is now the file at newPath (a plain deck made rich in
// its place): the outline file names the new file, so that the outline does
// not drop the deck as missing. A file that cannot be written is told.
void RenameOutlineDeck(const QString& oldPath, const QString& newPath);

// Icons of the tree by kind, by the extension in any case.
enum TOutlineIcon : int { oiSubject = 0, oiPlainSource = 1, oiStudyFile = 2, oiOtherFile = 3, oiRichSource = 4 };
int OutlineIconOf(const QString& text, bool existingFile);

// What the window shows after a deck's path: " - " and the day it was last
// used, and for a deck studied in Leitner mode its next review date and the
// number of pairs due then, all from the deck's data file. Empty for a test
// (icon oiOtherFile), for a deck without a data file, or one that cannot be read.
QString DeckDecoration(const QString& deckPath, int icon);

// Compares two entries' texts for sorting: alphabetically, without case first.
bool OutlineTextLess(const QString& a, const QString& b);

// The index of the last text, in tree order, that holds the recent file's path
// (both without case); -1 when none does or there is no recent file.
int RecentEntryIndex(const QStringList& textsInTreeOrder, const QString& recentFile);

// A subject's name as stored: tabs and line breaks, which would change the
// file's structure, become blanks.
QString StorableSubjectName(const QString& typed);

// The window's place and the check box, from the program settings file.
struct TSubjectPlace {
    int Left = 10;
    int Top = 10;
    int Width = 453;
    int Height = 226;
    int ExpandAll = 1;
};
// Missing keys get their defaults written back; a left or top beyond the
// desktop less 50 becomes 10, and with one screen a negative one becomes 0.
TSubjectPlace ReadSubjectPlace(int screenCount, const QSize& desktop);
void WriteSubjectPlace(const TSubjectPlace& place);
