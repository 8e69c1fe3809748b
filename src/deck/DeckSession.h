#pragma once

#include "deck/DeckTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

struct TPendingUnpack;

// A change of the deck table's rows whose files on disk have yet to follow
// (PairEdits.h): the companions of the pairs and the students' .qzd files.
struct TPairEdit {
    enum TKind { Insert, Delete, Carry, Students };
    TKind Kind = Insert;
    int Target = 0; // the pair inserted or pasted; a student file's insert or move target
    int Source = 0; // the pair deleted, or whose files a pasted copy takes; a student file's delete or move source
    int Count = 0; // the pair count before the change
    int PairID = 0; // a student file's insert: the new pair's identifier
    QString SourceFile; // the deck the change was made on
};

// The open deck's session: its files, its pair count, the per-pair statistics
// and the flags that the windows and the picker share. One instance, reached
// through Deck(); tests start from a fresh one with ResetDeck().
//
// Per-pair arrays hold PairArraySize entries and are indexed by pair number
// from 1, except StatLines, which is indexed from 0 (pair n at n - 1).
struct TDeckSession {
    // Files of the open deck.
    QString SourceFile; // full path of the source being studied
    QString DeckFolder; // the folder of the deck as opened (a compiled deck's own, not where it unpacks)
    QString DeckDataFile; // the deck's own .qzd
    QString DataFile; // the .qzd whose settings are in use
    QString StatsFile; // the .qzd whose statistics records are in use
    QString IntroAudio; // the introduction's audio file
    QString IntroFile; // SourceFile with its last three characters replaced by "int"
    QString QuestionRTFFile;
    QString AnswerRTFFile;
    QString QuestionJPGFile;
    QString AnswerJPGFile;

    int PairCount = 0; // at most MaxPairCount
    int PairArraySize = 0; // PairCount at load + 11
    int CurrentPairNo = 0; // from 1
    int CompiledKind = ckSource;
    bool IsRichSource = false;
    int LoadResult = lrLoaded;
    // The learner agreed during the load to the larger pair limit, which the
    // deck's data file keeps even though the load itself fails.
    bool PairLimitRaised = false;
    bool LoadingDeck = false;
    bool DeckChanged = false;
    // The deck table was changed since it was loaded in a way that asks nothing
    // at the close, such as the identifiers the loader gave it. A save writes
    // the source only when this or DeckChanged (every edit sets it) is set, so
    // that a source nothing changed keeps its comments and other lines.
    bool SourceChanged = false;
    bool ReadOnlyDeck = false;
    int LastDayUsedDate = 0;
    int UseBin0 = 0; // key "UseBin0": new pairs start in the pool (box 0)
    QDateTime OpenTime; // the deck finished loading; the study clock runs from here
    QDateTime TestStartTime; // a test finished loading; its countdown runs from here
    bool TwoMinuteWarningDue = false;
    bool PairIDsCreated = false;
    bool PairIDColumnAdded = false;
    bool EditorCategoriesStale = false;
    bool TableViewStale = false; // the editor's table view is built afresh when next shown
    bool SideTextEmpty = false;
    bool SideHasNoPicture = false;

    // Per-pair statistics, one record field each.
    std::vector<int> LastViewedDate;
    std::vector<int> CorrectToday;
    std::vector<int> LeitnerBox;
    std::vector<int> CorrectSLC;
    std::vector<int> IncorrectToday;
    std::vector<int> IncorrectSLC;
    std::vector<int> LongDayCount;
    std::vector<int> HistoryState;
    std::vector<int> PairStatus;
    std::vector<int> LastViewedTime;
    std::vector<int> LastEditedDate;
    std::vector<int> LastEditedTime;
    std::vector<int> PairID;
    std::vector<int> ReservedStat;
    std::vector<int> PassMark; // kept on disk only through the +4 marks of the record

    std::vector<QByteArray> StatLines; // raw record of each pair as read; "Z" for none
    std::vector<QString> PairCategory; // "0" for none
    QStringList SelectedCategories; // categories asked in the category range
    // The stored "SelectedRangeString" named categories. While it was empty
    // (or "1") nothing has been chosen: the list above holds the no-category
    // entry alone, and the category dialog offers every name as included.
    bool CategoriesChosen = false;

    // Session flags shared by the windows and the picker.
    bool DeckOpen = false;
    // A close that keeps the session's statistics has begun and not yet let
    // the deck go: the deck may no longer be open, its arrays are still whole.
    bool ClosingDeck = false;
    bool NewlyOpened = false;
    bool NewDataFile = false; // the data file has just got its fresh settings
    bool ReturningFromEditor = false;
    bool OpenForEditing = false;
    int EditorPairNo = 0; // the pair the editor was on when it closed
    QString StudentID; // four characters a file name can hold, upper case, of a multi-user deck
    bool FirstPickOfRun = false;
    bool MissedOnlyPass = false;
    bool PassExhausted = false;
    bool QAModeChanged = false;
    bool OnePassSwitchedOn = false;
    bool OrderSetToNumerical = false;
    bool OrderSetToRandom = false;
    bool DirectionChanged = false;
    bool RangeModeChanged = false;
    int SessionCorrect = 0;
    int SessionWrong = 0;

    // Flags in force for automatic multiple choice, automatic fill-in and
    // fill-in pairs shown as standard ones.
    int FIBAsStandardActive = 0;
    int AutoMCActive = 0;
    int AutoFIBActive = 0;

    // Side rollovers of the priority-list and range modes; the deck keeps them in
    // the keys "UnlearnedRollover" and "STLearnedRollover" while in those modes.
    int PriorityRollover = 0;
    int NonPriorityRollover = 0;
    int InRangeRollover = 0;
    int OutOfRangeRollover = 0;

    // The data file is being edited in a text editor.
    bool DataFileInTextEditor = false;
    bool DataFileEditorShown = false;

    // Set by every pick for the study windows and the study clock.
    bool QuestionStage = false; // the question, not the answer, of the current pair is up
    int SecondsSincePair = 0; // study-clock seconds since the current pair was picked

    // ---- Deck loading and the current pair (DeckLoad.h) ----
    // Set by LoadPairSide for the side it loaded: the number of choices of a
    // question, of fill-in answers of an answer, and the fill-in marks.
    int ChoiceCount = 0;
    int BlankCount = 0;
    bool IsFillIn = false;
    bool IsConjugate = false;
    // A test opened without a data file beside it; the loader deletes the one it used.
    bool TestDataMissing = false;
    // A study window is being shown again for the same pair (printing, go-to).
    bool Redisplaying = false;
    // Study-clock counters, started afresh when a deck finishes loading.
    int MidnightsPassed = 0;
    int IdleSeconds = 0;
    int IdleSecondsToday = 0;

    // ---- Structural edits of the deck table (PairEdits.h) ----
    bool MovingPair = false; // the running copy of a pair is a move
    int CopySourcePairNo = 0; // numbered as after the paste's insert
    int CopyTargetPairNo = 0;
    // Row changes not yet on disk: their files follow once the source that
    // holds the new numbering has been written, and are dropped with the
    // deck when it closes without saving.
    std::vector<TPairEdit> PendingPairEdits;

    // ---- A compiled test (CompiledArchive.h); kept until the next compiled file opens ----
    QString TestName;
    QString TestStudentName; // last name, ", ", first name
    QString TestStudentID; // eight characters a file name can hold, as typed
    QString ResultDirectory;
    int TimeLimitEnabled = 0;
    int TimeLimit = 1; // minutes
    int OnePassTest = 0;
    int OldStyleQZR = 1;
    // The monotonic clock when the test finished loading: the countdown runs
    // from it, so a change of the wall clock neither ends nor extends a test.
    qint64 TestStartMs = 0;
    // A compiled deck's companions still being unpacked while its source loads.
    std::shared_ptr<TPendingUnpack> Unpacking;
    // The file of the last write reported as failed (WriteFailures.h), for
    // the question that follows a failed save.
    QString FailedWriteFile;
};

inline constexpr int MaxPairCount = 5000;
// Entries beyond PairCount that every per-pair array keeps in reserve.
inline constexpr int PairArrayReserve = 11;

TDeckSession& Deck();
void ResetDeck();

// Disabled pairs become enabled again, keeping their priority mark, and the
// picker starts a new pass.
void ReEnableDisabledPairs();

// Every per-pair array of integers: the statistics in record order, then PassMark.
inline constexpr std::array<std::vector<int> TDeckSession::*, 15> PairIntArrays{&TDeckSession::LastViewedDate,
    &TDeckSession::CorrectToday, &TDeckSession::LeitnerBox, &TDeckSession::CorrectSLC, &TDeckSession::IncorrectToday,
    &TDeckSession::IncorrectSLC, &TDeckSession::LongDayCount, &TDeckSession::HistoryState, &TDeckSession::PairStatus,
    &TDeckSession::LastViewedTime, &TDeckSession::LastEditedDate, &TDeckSession::LastEditedTime, &TDeckSession::PairID,
    &TDeckSession::ReservedStat, &TDeckSession::PassMark};

// Sizes every per-pair array for PairArraySize entries: the statistics zeroed,
// StatLines "Z", PairCategory "0".
void AllocatePairArrays(TDeckSession& deck);
