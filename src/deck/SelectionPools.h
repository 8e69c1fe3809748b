#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The selection pools from which the picker draws, the rules that decide which
// pairs are eligible, and the side and level resets of the priority-list, range
// and history modes. Pools are rebuilt from the per-pair arrays at every pick
// (by filing again only the pairs that changed since the last build, when
// that gives the same pools) and never saved; other windows read only their
// counts.

// Pair numbers used from index 1 up to Count.
struct TPairPool {
    std::vector<int> Items;
    int Count = 0;

    int First() const { return Items[1]; }
    int Last() const { return Items[size_t(Count)]; }
};

// A pair's place in Leitner order: by box, then last-viewed date and time, then
// pair number.
struct TLeitnerSortRec {
    qint32 PairNo = 0;
    qint32 LastViewedDate = 0;
    qint32 LastViewedTime = 0;
    qint32 LeitnerBox = 0;
};

// What a walk over the pairs follows besides the per-pair arrays.
struct TWalkSettings {
    int Mode = 0;
    int RangeMode = 0;
    int From = 0;
    int To = 0;
    bool IncludeDisabled = false;
    int LowLeitner = 0;
    int HighLeitner = 0;
    bool AskBeforeDue = false;
    bool WaitOneDay = false;
    bool UseBin0 = false;
    std::array<int, 10> BoxInterval{};
    QStringList SelectedCategories;
    qint64 Today = 0; // day number
    int PairCount = 0;

    bool operator==(const TWalkSettings&) const = default;
};

// What the last build read: its settings and each pair's entries (only those
// the mode reads are kept up to date). The next build files again only the
// pairs whose entries changed since, as long as the settings stay, no Leitner
// pair has become due in between and no handler ran while the pools were
// built.
struct TWalkRecord {
    bool Valid = false; // the pools hold what the settings and entries below give
    TWalkSettings Settings;
    std::vector<int> PassMark;
    std::vector<int> PairStatus;
    std::vector<int> HistoryState;
    std::vector<int> LeitnerBox;
    std::vector<int> LastViewedDate;
    std::vector<int> LastViewedTime;
    std::vector<int> IncorrectToday;
    std::vector<int> CategoryNo;
    std::array<int, 3> SideCounts{}; // m and l, k and j, or u, s and g
    qint64 Now = 0; // the moment of the Leitner due test
    qint64 NextDueMoment = 0; // when the first Leitner pair that was not due becomes due
    bool UnreadableStamp = false; // the due test met a stamp it cannot read, which it reports at every build
};

// Numbers kept per pair so that a build compares numbers instead of texts and
// dates, each beside the value it was made from and made again when that
// value changes.
struct TPairKeys {
    std::vector<QString> CategoryTexts;
    std::vector<int> CategoryNos; // index into CategoryNames
    QHash<QString, int> CategoryNumbers;
    QStringList CategoryNames;
    std::vector<int> StampDates;
    std::vector<qint64> StampDays; // LastViewedDate as a day number
};

// The picker's own state: one instance, reached through Selection(); tests
// start from a fresh one with ResetSelection().
struct TSelection {
    TPairPool MainPool; // modes 1 and 5 (5: boxes 1 and up, in Leitner order)
    TPairPool PriorityPool; // mode 2
    TPairPool NonPriorityPool; // mode 2
    TPairPool InRangePool; // mode 3
    TPairPool OutOfRangePool; // mode 3
    TPairPool UnlearnedPool; // mode 4; in mode 5 with "UseBin0" the pool of box 0, asked or not
    TPairPool ShortTermPool; // mode 4
    TPairPool LongTermPool; // mode 4
    std::vector<int> LeitnerOrder; // MainPool of mode 5 in order, before window messages run
    bool OrderInMainPool = false; // LeitnerOrder is what MainPool holds, and is not copied out

    double FirstPoolThreshold = 0; // percent: draws up to it take the priority or in-range side
    double UnlearnedThreshold = 0; // T1, percent band of unlearned pairs
    double ShortTermThreshold = 0; // T2, percent band of short-term pairs
    int SideDraw = 0; // the last 1..100 draw that chose a side or level
    int RangeFrom = 1; // the pair range in force for the range test
    int RangeTo = 0;
    bool SingleAfterRollover = false; // a side was just recycled and holds exactly one pair
    int PreviousPairNo = 0; // no pair is asked twice in a row
    int GoBackPairNo = 0; // the current pair when the last pick began
    bool LastPairWarned = false;
    int LastPairWarningCount = 0; // successive warnings; 5, 6, 7 carry a "Fix Range Problem?" answer
    std::array<bool, 8> MainMenuStates{}; // the top menus' states while a picker dialog has them disabled

    // Warnings raised while pools are built appear once per pick (and once per
    // pair for the due-test message), however often the pools are rebuilt.
    int WarningScopeDepth = 0;
    unsigned WarningScope = 0;
    unsigned ZeroFrequencyWarnedIn = 0;
    std::vector<unsigned> DueMessageShownIn; // by pair number

    TWalkRecord Walked;
    TPairKeys Keys;
    unsigned Interruptions = 0; // messages shown and window messages run while pools were built
    unsigned PoolBuilds = 0;
};

TSelection& Selection();
void ResetSelection();

// Keeps one warning scope open while alive; the outermost one starts a new scope.
class TWarningScope {
public:
    TWarningScope();
    ~TWarningScope();
    TWarningScope(const TWarningScope&) = delete;
    TWarningScope& operator=(const TWarningScope&) = delete;
};

// True while the per-pair arrays hold every pair of the deck; false once the
// deck has been freed (for example by a dialog that closed it).
bool PairArraysReady();
// The deck is open and its arrays are in place: what the picker and the
// answer recording check after every dialog before touching deck state.
bool DeckStillOpen();

// The study mode the pools and picks follow: the unscored modes 6 and 7, and
// any other value a damaged file may give, pick like mode 1.
int PickingMode();

// Whether a category is among the selected ones; "0" (no category) counts when
// the no-category entry is selected.
bool InSelectedCategory(const QString& category);
bool InLeitnerRange(int box);
// The first pair that passes the range test, disabled or not; 0 when none does.
int FirstPairInRange();
// The Leitner due test at Today and the current time of day.
bool LeitnerPairDue(int pairNo);

// Rebuilds the eight pools and the thresholds for the current study and range
// modes. It may show the due-test message and the zero-frequency warning (each
// once per pick), and in Leitner mode lets pending window messages run once.
void BuildSelectionPools();
// The same when nothing has changed since the last build but pairNo's pass
// mark, and no handler has run: only that pair is filed again.
void BuildSelectionPoolsAfterMarking(int pairNo);

// Percent threshold of the first side from its eligible count, the other
// side's count and "Frequency".
double FirstPoolThresholdFor(int firstCount, int secondCount, int frequency);
struct THistoryThresholds {
    double Unlearned = 0;
    double ShortTerm = 0;
};
// T1 and T2 of history mode from the pairs in each level and the levels'
// frequencies; nothing when no level carries any weight.
std::optional<THistoryThresholds> HistoryThresholdsFor(
    int unlearned, int shortTerm, int longTerm, int unFrequency, int shortFrequency, int longFrequency);

// Moves up to "Bin0Max" pairs of the box-0 pool, as the last Leitner build
// left it, to box 1.
void TransferPoolToBoxOne();
// The same for up to limit pairs; how many were moved.
int MovePoolToBoxOne(int limit);

void ResetPriorityPass();
void ResetNonPriorityPass();
void ResetInRangePass();
void ResetOutOfRangePass();
void ResetUnlearnedPass();
void ResetShortTermPass();
void ResetLongTermPass();

void WarnZeroFrequency();
