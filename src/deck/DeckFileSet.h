#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A deck's whole file set: its sources, its .qzd and the students' .qzd
// files, its pairs' companions, the introduction with its sound, the notes
// and the backups of the plain source and the .qzd (see CompanionFiles.h for
// the names). Every step is checked; what could not be done is returned, so
// that the caller tells the user instead of reporting success.

// Deletes the deck's file set; keepSources leaves the .qzs, .qzu and .qzd.
// The sources go first: when one of them cannot be deleted nothing else is,
// so that a failure leaves a deck that still opens with all it had. A
// symbolic link is removed as a link, never followed. The files that could
// not be deleted, or none.
QStringList DeleteQZSFileSet(const QString& deckPath, bool keepSources);

// One file of a set copied to its new name. An empty or missing source
// means that a file left under the new name from before is deleted, so that
// the new set holds nothing of another deck.
struct TFileCopy {
    QString From;
    QString To;
};

// The copies that give a deck of another name (newSource) the file set of
// the deck at oldSource: the data file (dataFile, when given) as its .qzd,
// the introduction, its sound, the notes and the companions of pairs 1 to
// pairCount; with students, also each student's .qzd under the new name
// with the same Student ID.
std::vector<TFileCopy> DeckFileSetCopies(
    const QString& oldSource, const QString& dataFile, const QString& newSource, int pairCount, bool students);

// The student files of the deck's set (root + four characters + ".qzd").
QStringList StudentFiles(const QString& sourceFile);

// Carries out the copies, each written whole through the checked atomic
// write; a source that is a link out of its folder is not read. The targets
// that could not be written or deleted, or none.
QStringList CopyFileSet(const std::vector<TFileCopy>& copies);

// The files of a list for a message, one a line.
QString FileListText(const QStringList& files);
