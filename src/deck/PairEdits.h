#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Inserting, deleting, copying and moving pairs of the open deck, with all
// that is found by a pair's number kept in step: its row of the deck table,
// its per-pair statistics, its line in every student's .qzd and its companion
// files. The table and the statistics change at once. The companions follow
// when the source holding the new numbering has been written (SaveQZSFile
// runs ApplyPendingPairEdits), so that a save that fails, or a close without
// saving, leaves files on disk that match the source on disk.

// The dialog "Handling of Newly-created Pairs", asked through the prompt
// interface; its result code is the item chosen (NewPairBoxChoice).
inline const QString EditorBin0DialogName = QStringLiteral("TFEditorBin0");

// Inserts an empty row into the deck table at the row index (the new pair is
// row + 1) and makes room for the pair in every per-pair array; the caller
// has raised PairCount already. The new pair takes the values of
// CopySourcePairNo when MovingPair is set, else fresh statistics and a new
// identifier (in Leitner mode with the pool in use the dialog asks for its box).
void InsertPair(int row);

// Deletes the pair's row and closes the gap in every per-pair array; its
// companions go when the source is written. The caller lowers PairCount.
void DeletePair(int pairNo);

// Inserts a row for pair CopyTargetPairNo and copies the cells of pair
// CopySourcePairNo into it (numbered after the insert); a move copies all
// 29 cells, a copy keeps the new identifier InsertPair gave the row.
void CopyTablePair();

// Pastes the pair being copied (CopyTablePair); the copy takes the source
// pair's companions.
void PasteCopiedPairFiles();

// Renumbers the statistics lines of the deck's other statistics files (its
// own .qzd when a student's file is in use, and each student's but the one in
// use, which the save writes) after an insert at target (source 0), a delete
// of source (target 0) or a move from source to target. Waits for the source
// to be written when a row change is still pending.
void UpdateMultiUserFiles(int target, int source, int pairCount);

// The statistics line with its pair number raised by one ('U'), lowered by
// one ('D') or set to target ('A'); any other line as it is.
QByteArray RenumberHistoryLine(const QByteArray& line, char direction, int target = 0);

// A new pair's line in a student's file: seen and edited today now, box 1.
QByteArray NewPairHistoryLine(int pairNo, int pairID);

// The students' statistics files that the pending row changes rewrite when
// the deck is written.
QStringList PendingStudentFiles();

// Brings the files on disk in step with the pending row changes of the deck
// now written, and tells the user of any file that could not follow. The
// statistics files come first; statisticsWritten runs when they are done,
// before the companions are renamed.
void ApplyPendingPairEdits(const std::function<void()>& statisticsWritten = {});
