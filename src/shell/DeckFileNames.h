#pragma once

#include <QString>

// The names of a deck's companion files as the deck session settles them.

// The deck's own data file: the source name with its last letter replaced by
// "D" when the extension's middle letter is an upper-case "Z", else by "d", so
// that the four deck kinds of one name share it.
QString DeckDataFileName(const QString& sourceFile);

// The deck file the learner opened: the source itself, or for a compiled deck
// (whose source is unpacked elsewhere) its archive, named as the deck's own
// data file but for the last letter.
QString OpenedDeckFile(const QString& sourceFile, const QString& deckDataFile, int compiledKind);

// Where a multi-user deck keeps one student's statistics: under the shared
// "Data" folder (storeLocal), in the shared "QVStats" folder for a read-only
// deck, else beside the deck; the name ends in the Student ID and ".QZD".
struct TStudentFileNaming {
    QString SourceFile;
    QString DeckDataFile;
    QString SharedFolder;
    bool StoreLocal = false;
    bool ReadOnly = false;
};
QString StudentStatsFileName(const TStudentFileNaming& deck, const QString& studentID);

// A Student ID becomes part of a file name: four characters that any file
// name can hold (winpath::isPortableNamePart).
bool IsStudentIDUsable(const QString& id);

// Whether the learner may not write the file: no write permission for this
// user, or none for anybody (which counts even where the user could override it).
bool HasReadOnlyAttribute(const QString& file);

// The existing file the name refers to, found without regard to case, or the
// name itself when there is none yet.
QString ExistingOrAsNamed(const QString& name);

// The lock a copy of the program holds while it has the deck open, in the
// user's data folder: one per data file, which every kind of the deck writes.
QString DeckLockFileName(const QString& appDataFolder, const QString& deckDataFile);
