#pragma once

#include <QString>

class TDataFiles;
namespace platform {
class IniDocument;
}

// The per-pair statistics of the open deck as the .qzd keeps them, the
// writing of the .qzd and of the deck source when a deck is saved, and the
// commands that act on the statistics of every pair.

// Fills the per-pair arrays from StatLines (as the loader found them in
// StatsFile): a pair without a record gets a fresh one, appended to StatsFile
// at once; a rich deck's records follow their pairs by identifier.
void ReadPairHistory();
// The same within an operation that reads the data files once.
void ReadPairHistory(TDataFiles& files);

// Writes "LastDayUsed" (and, for a rich source, "IntroAudio") and one record
// per pair to the data file (or a student's statistics file), replacing any
// records it held, then the deck source when the table holds changes
// (DeckChanged or SourceChanged) and the deck is not read-only: the deck
// table as a rich document (Rich) or as a plain source. Each file is
// written whole beside the old one and renamed over it. False when a file
// could not be written: it was reported and left as it was.
bool SaveQZSFile(bool Rich);
// The same within an operation that reads and writes its files once (the
// source among them): a data file that already holds what this writes is not
// written again.
bool SaveQZSFile(bool Rich, TDataFiles& files);
// What SaveQZSFile puts into the data file's document, for a close that
// writes the settings and the statistics in one write.
void PutStatistics(bool Rich, platform::IniDocument& data);

// Writes the deck table as a rich (Rich) or plain source to the file, whole,
// beside it first; false, after saying so, when it could not be written.
bool SaveSourceAs(const QString& file, bool Rich);

// Writes the section with "LastDayUsed" and one record per pair, as a
// student's statistics file holds them, to a file of its own; nothing is
// asked or shown. False when it could not be written.
bool WriteStatisticsCopy(const QString& file);

// Asks first; then every pair is unlearned again.
void ResetToUnlearned();
// Every pair leaves the priority list, keeping its disabled mark.
void ClearPriorityList();

// Lets the learner edit DataFile in the text editor, waits for it to close
// and reads the settings again.
void OpenHistoryInEditor();
