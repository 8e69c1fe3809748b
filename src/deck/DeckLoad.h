#pragma once

#include "deck/CompanionFiles.h"
#include "deck/DeckTypes.h"

#include <QString>

class TDataFiles;

// Loading a deck into the deck table and reading one side of a pair into the
// current pair. The session's files (SourceFile, DataFile, DeckDataFile,
// StatsFile) and CompiledKind, ReadOnlyDeck, TestDataMissing are set by the
// caller; see TDeckSession and TDeckDocuments for what the load fills.

// Loads SourceFile. False: nothing usable was loaded and a message has been
// shown. True: LoadResult says whether the deck can run (lrLoaded) or the
// settings message is due (lrSetUpError, lrNoPairs).
bool LoadQZSFile();
// The same within an operation that has read data files already (the open
// that wrote fresh settings first); the source is read through them as well.
bool LoadQZSFile(TDataFiles& files);

// Fills CurrentPair from side 'Q' or 'A' of the pair (from 1; 0 counts as 1)
// and sets SideTextEmpty, SideHasNoPicture, ChoiceCount or BlankCount,
// IsFillIn, IsConjugate and the companion names. While a plain source loads
// it parses the pair's raw lines into PlainPairFields instead, and reports a
// malformed pair (returning false) after reading what it could.
bool LoadPairSide(QChar side, int pairNo);

// Points StatsFile and DataFile of a read-only deck at the shared "QVStats"
// folder, copying the statistics file there the first time. Calling it again
// changes nothing, so the opener may settle the names before the load.
void RedirectReadOnlyStats();

// Releases what LoadQZSFile allocated for the pair data; the documents are
// emptied by ClearDeckDocuments.
void FreeQZSFile();

// The pair's kind as the study windows treat it, from its columns.
TPairKind PairKindOf(int pairNo);

// The answer code as stored in a pair ("<FIB>" value or answer-code cell)
// turned into the code the answer is judged by, for a question with
// choiceCount choices. invalidNumber is set for a single choice number above
// choiceCount, which a plain source reports.
QString DecodeAnswerCode(const QString& stored, int choiceCount, bool& invalidNumber);

// Unpacks a compiled archive (SourceFile, CompiledKind) into the shared
// temporary folder and points SourceFile at the unpacked source; false after
// its own message. Its pictures and other companions may still be coming
// out when it returns, while the source loads: FinishUnpacking waits for them.
bool UnpackCompiledFile();
// True once every companion is unpacked (at once when none is pending);
// false after a message when one could not be, and then none is left.
bool FinishUnpacking();
